; Sample common description file: two bundles, the core one and the sample
; plug-in's.
[MainBundle]
Entry=Core
Plugs=Sample

[MainBundle.lite]
Entry=Core

[Bundle.Core]
GipDep=CommonCtrls.plugin

[Bundle.Sample]
GipDep=UISample.plugin,UIBrowser.plugin
