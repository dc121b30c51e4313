// In the browser there is no settings file: the page is where the settings
// live. It reads them from its address and hands them to the program as the
// environment, which is checked exactly as a native program's is.
#include "platform/settings_file.h"

namespace platform {

Settings readSettingsWithFile(const EnvironmentReader& env) { return readSettings(env); }

}  // namespace platform
