// A test plug-in without the entry symbol.
extern "C" int SomethingElse()
{
    return 1;
}
