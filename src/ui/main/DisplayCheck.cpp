#include "ui/main/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

#include "platform/Translate.h"
#include "platform/qt/session/DesktopSession.h"

namespace
{

// The value of a Qt option given as "-name value", "--name value" or "-name=value".
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, const std::string& name)
{
    std::optional<std::string> value;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        for (const std::string& spelling : {"-" + name, "--" + name}) {
            if (arguments[i] == spelling && i + 1 < arguments.size())
                value = arguments[i + 1];
            else if (arguments[i].rfind(spelling + "=", 0) == 0)
                value = arguments[i].substr(spelling.size() + 1);
        }
    }
    return value;
}

} // namespace

std::string MissingDisplayMessage(const std::vector<std::string>& arguments, const EnvironmentLookup& environment,
                                  const DisplayProbe& canConnect)
{
    std::string platform = optionValue(arguments, "platform").value_or(environment("QT_QPA_PLATFORM").value_or(""));
    // "xcb:option=…" carries options; "a;b" is a list of fallbacks, the first one is tried first.
    platform = platform.substr(0, platform.find_first_of(":;"));
    if (!platform.empty() && platform != platform::kWindowPlatform) return {};

    const std::string display = optionValue(arguments, "display").value_or(environment("DISPLAY").value_or(""));
    if (display.empty()) return TrText("DisplayCheck", "Korbalo: keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt).");
    if (!canConnect(display)) return TrText("DisplayCheck", "Korbalo: keine Verbindung zur grafischen Anzeige \"") + display + TrText("DisplayCheck", "\" möglich.");
    return {};
}

std::string MissingDisplayMessage(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const auto environment = [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str())) return std::string(value);
        return std::nullopt;
    };
    const auto canConnect = [](const std::string& display) {
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        const bool connected = connection && !xcb_connection_has_error(connection);
        if (connection) xcb_disconnect(connection);
        return connected;
    };
    return MissingDisplayMessage(arguments, environment, canConnect);
}
