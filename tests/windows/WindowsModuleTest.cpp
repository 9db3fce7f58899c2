// The Windows module as a file and as a Windows host first meets it: what it exports and imports, its
// version resource, and what its factory and an instance tell, next to the Linux module built from the
// same sources.

#include "HostTestSupport.h"
#include "PluginLoader.h"
#include "PluginReport.h"
#include "Vst3ModuleProbe.h"
#include "WineHost.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

// The module's PE headers as objdump prints them.
juce::StringArray peHeaders()
{
    juce::ChildProcess objdump;
    const auto started = objdump.start (
        juce::StringArray{"x86_64-w64-mingw32-objdump", "-p", WineHost::windowsModule().getFullPathName()});
    EXPECT_TRUE (started) << "objdump could not be started";
    return started ? juce::StringArray::fromLines (objdump.readAllProcessOutput()) : juce::StringArray();
}

// The names of the export table: the lines "[   n] Name" after "[Ordinal/Name Pointer] Table".
juce::StringArray exportedNames (const juce::StringArray& headers)
{
    juce::StringArray names;
    auto inTable = false;

    for (const auto& line : headers)
    {
        if (line.contains ("[Ordinal/Name Pointer] Table"))
            inTable = true;
        else if (inTable && line.trim().startsWithChar ('['))
            names.add (line.fromFirstOccurrenceOf ("]", false, false).trim());
        else if (inTable)
            break;
    }

    return names;
}

juce::StringArray importedDlls (const juce::StringArray& headers)
{
    juce::StringArray dlls;

    for (const auto& line : headers)
        if (line.trim().startsWith ("DLL Name:"))
            dlls.add (line.fromFirstOccurrenceOf ("DLL Name:", false, false).trim());

    return dlls;
}

// What the console host's info command prints for the Linux module, from the same code.
juce::StringArray linuxReport()
{
    juce::String error;
    const auto description = host::PluginLoader::describe (bundleUnderTest(), error);
    auto instance = loadOstrel();

    if (!description.has_value() || instance == nullptr)
        return {};

    const host::Vst3ModuleProbe probe (bundleUnderTest());
    return host::PluginReport::describe (*description, *instance, probe, defaultSampleRate, defaultBlockSize);
}

// Lines that name the module file differ by nature; the version resource exists on Windows only.
juce::StringArray comparableLines (const juce::StringArray& report)
{
    juce::StringArray lines;

    for (const auto& line : report)
        if (!line.startsWith ("file: ") && !line.startsWith ("version resource: ") && line.isNotEmpty())
            lines.add (line);

    return lines;
}

TEST (WindowsModule, ExportsExactlyTheFactoryAndTheTwoEntryPoints)
{
    auto names = exportedNames (peHeaders());
    names.sort (false);
    EXPECT_EQ (names.joinIntoString (" "), "ExitDll GetPluginFactory InitDll");
}

TEST (WindowsModule, ImportsOnlySystemDlls)
{
    // Every DLL it needs ships with Windows: no C++ runtime, libgcc, threads or zlib DLL has to lie beside
    // it.
    const auto system32 = WineHost::prefix().getChildFile ("drive_c/windows/system32");
    ASSERT_TRUE (system32.isDirectory()) << system32.getFullPathName();

    juce::StringArray systemDlls;
    for (const auto& file : system32.findChildFiles (juce::File::findFiles, false, "*.dll"))
        systemDlls.add (file.getFileName().toLowerCase());

    const auto dlls = importedDlls (peHeaders());
    EXPECT_FALSE (dlls.isEmpty());

    for (const auto& dll : dlls)
        EXPECT_TRUE (systemDlls.contains (dll.toLowerCase())) << dll << " is not a system DLL";
}

TEST (WindowsModule, VersionResourceNamesTheProductAndItsVersions)
{
    const auto run = WineHost::run ({"info", WineHost::moduleArgument()});
    ASSERT_TRUE (run.succeeded()) << run.describe();

    const auto lines = juce::StringArray::fromLines (run.output);
    const juce::StringArray expected{
        "version resource: file version 0.9.3.0, product version 0.0.0.0, language 1033, code page 1252",
        "version resource: CompanyName \"Vorhan 26\"",
        "version resource: FileDescription \"Ostrel\"",
        "version resource: FileVersion \"0.9.3\"",
        "version resource: ProductName \"Ostrel\"",
        "version resource: ProductVersion \"0.9.3\""};

    for (const auto& line : expected)
        EXPECT_TRUE (lines.contains (line)) << line << "\nin:\n" << run.output;
}

TEST (WindowsModule, HostSeesWhatItSeesOfTheLinuxModule)
{
    const auto run = WineHost::run ({"info", WineHost::moduleArgument()});
    ASSERT_TRUE (run.succeeded()) << run.describe();

    const auto onWindows = comparableLines (juce::StringArray::fromLines (run.output));
    const auto onLinux = comparableLines (linuxReport());
    ASSERT_FALSE (onLinux.isEmpty());

    // Name, vendor, category, version, the factory, both class records with their IDs, the buses, the
    // parameter count and the latency, line for line.
    EXPECT_EQ (onWindows.joinIntoString ("\n"), onLinux.joinIntoString ("\n"));
    EXPECT_TRUE (onWindows.contains ("parameters: 2483 (402 of its own, 1 bypass, 2080 MIDI controller)"))
        << run.output;
}

} // namespace
} // namespace ostrel::test
