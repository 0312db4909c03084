// The entry: the NetworkManager version its plug-in was built for.
int NMVersion();

extern "C" __attribute__((visibility("default"))) int GetWifiPlugin()
{
    return NMVersion();
}
