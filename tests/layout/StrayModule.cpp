// A module that breaks the plug-in symbol rule on purpose: besides its
// entry it exports a function of its own (built without hidden symbols or
// a version script). The symbol check must refuse it.
extern "C" int KxLayoutEntry()
{
    return 1;
}

int KxLayoutStray()
{
    return 2;
}
