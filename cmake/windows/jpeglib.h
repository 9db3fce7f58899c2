// JUCE includes <jpeglib.h> inside a namespace of its own and then names that namespace's `boolean`. Under
// MinGW, <windows.h> has already declared `boolean`, so the library's header declares none; this one
// declares it inside the namespace, as the same type, before handing over to the real header.
typedef unsigned char boolean;
#include_next <jpeglib.h>
