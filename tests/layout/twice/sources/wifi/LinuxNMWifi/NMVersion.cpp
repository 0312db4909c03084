// Compiled once per plug-in, with that plug-in's definition.
int NMVersion()
{
    return KX_NM_VERSION;
}
