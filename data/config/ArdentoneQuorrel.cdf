; The common description file of the installed program: the UI plug-ins
; it loads. A plug-in named here but not built is logged and passed over.
; "-bundle lite" loads the software-only live update plug-in in place of
; the full one (both register the same names: never load them together).
[MainBundle]
Entry=Core

[MainBundle.lite]
Entry=Lite

[Bundle.Core]
GipDep=CommonCtrls.plugin,Wifi3GConnect.plugin,UISMS.plugin,InterfaceContact.plugin,GsmConnect.plugin,UILiveUpdate.plugin,WifiSettings.plugin,UIBrowser.plugin,UIFirmwareUpgrade.plugin

[Bundle.Lite]
GipDep=CommonCtrls.plugin,Wifi3GConnect.plugin,UISMS.plugin,InterfaceContact.plugin,GsmConnect.plugin,UILiveUpdateLite.plugin,WifiSettings.plugin,UIBrowser.plugin,UIFirmwareUpgrade.plugin
