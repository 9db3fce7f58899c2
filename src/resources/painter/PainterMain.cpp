// ostrel-icon-painter <folder>          draws every icon into <folder> as its PNG file
// ostrel-icon-painter --check <folder>  compares the files in <folder> with fresh drawings
// ostrel-icon-painter --sheet <file>    writes every icon enlarged into one PNG, to judge by eye

#include "IconPainter.h"

#include <iostream>

namespace
{

// Draws and encodes every icon in turn. In check mode it compares each file with the fresh PNG and
// keeps going, counting mismatches. In write mode it replaces each file. It returns 0 only when
// nothing differed and every write succeeded.
int drawInto (const juce::File& folder, bool checkOnly)
{
    int differing = 0;

    for (const auto& name : ostrel::iconPainter::iconFileNames())
    {
        const auto png = ostrel::iconPainter::encodeIcon (ostrel::iconPainter::drawIcon (name));
        const auto file = folder.getChildFile (name);

        if (checkOnly)
        {
            juce::MemoryBlock existing;
            // A missing or unreadable file counts as differing, as does any byte difference.
            // Comparing whole bytes relies on the painter always producing the same PNG.
            if (!file.loadFileAsData (existing) || existing != png)
            {
                std::cout << name << " differs from its drawing\n";
                ++differing;
            }
            continue;
        }

        // The first failed write ends the run with 1, and icons earlier in the list stay written.
        if (!file.replaceWithData (png.getData(), png.getSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << name << ": " << png.getSize() << " bytes\n";
    }

    return differing == 0 ? 0 : 1;
}

} // namespace

int main (int argc, char** argv)
{
    if (argc == 3 && juce::String (argv[1]) == "--sheet")
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
        // The old file is deleted first because FileOutputStream appends to an existing file
        // rather than truncating it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        // Each icon is drawn at 12 screen pixels per icon pixel.
        return out.openedOk()
                       && juce::PNGImageFormat().writeImageToStream (
                           ostrel::iconPainter::drawContactSheet (12), out)
                   ? 0
                   : 1;
    }

    const bool checkOnly = argc == 3 && juce::String (argv[1]) == "--check";

    // Two arguments mean write into argv[1]. Three must be --check or --sheet. Anything else exits
    // with 2.
    if (argc != 2 && !checkOnly)
    {
        std::cerr << "usage: ostrel-icon-painter [--check] <folder> | --sheet <file>\n";
        return 2;
    }

    // The folder is the last argument in both forms, with relative paths taken from the working
    // directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[argc - 1]);
    if (!folder.isDirectory())
    {
        std::cerr << "no folder " << folder.getFullPathName() << "\n";
        return 2;
    }

    return drawInto (folder, checkOnly);
}
