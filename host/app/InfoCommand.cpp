/*
 * Describes the bundle and loads an instance only when describing succeeded. It then prints the
 * report for both, followed by the lines of the module's version resource when one can be read.
 * Either failure prints the single error text and returns 1.
 */
#include "InfoCommand.h"

#include "ModuleVersionResource.h"
#include "PluginLoader.h"
#include "PluginReport.h"
#include "Vst3ModuleProbe.h"

#include <iostream>

namespace ostrel::host
{

int InfoCommand::run (const CommandLine& commandLine)
{
    juce::String error;
    const auto description = PluginLoader::describe (commandLine.bundle, error);
    // When describe fails, load is skipped, so the error printed is describe's own.
    auto instance = description.has_value() ? PluginLoader::load (commandLine.bundle, commandLine.sampleRate,
                                                                  commandLine.blockSize, error)
                                            : nullptr;

    if (instance == nullptr)
    {
        std::cerr << "ostrel-host: " << error << std::endl;
        return 1;
    }

    const Vst3ModuleProbe probe (commandLine.bundle);

    for (const auto& line : PluginReport::describe (*description, *instance, probe, commandLine.sampleRate,
                                                    commandLine.blockSize))
        std::cout << line << "\n";

    if (const auto resource = ModuleVersionResource::read (probe.getModuleFile()))
        for (const auto& line : resource->describe())
            std::cout << line << "\n";

    std::cout << std::flush;
    return 0;
}

} // namespace ostrel::host
