#include "platform/Toolkit.h"

namespace equilo {

std::string withDefaultExtension(const std::string &path, const std::string &extension)
{
    if (extension.empty() || path.empty())
        return path;
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.') != std::string::npos)
        return path;
    return path + "." + extension;
}

} // namespace equilo
