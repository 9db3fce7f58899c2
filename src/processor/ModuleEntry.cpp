// Extra module entry points that some VST3 hosts look for beside the factory.
// They have nothing to set up or tear down, so they only report success.

#define OSTREL_MODULE_EXPORT extern "C" __attribute__ ((visibility ("default")))

OSTREL_MODULE_EXPORT bool InitDll()
{
    return true;
}

OSTREL_MODULE_EXPORT bool ExitDll()
{
    return true;
}
