; The common description file of the installed program: the UI plug-ins
; it loads. A plug-in named here but not built is logged and passed over.
[MainBundle]
Entry=Core

[Bundle.Core]
GipDep=CommonCtrls.plugin
