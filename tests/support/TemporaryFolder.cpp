// TemporaryFolder: mkdtemp on the way in, remove_all on the way out.
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <system_error>

namespace TestSupport {

TemporaryFolder::TemporaryFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

}  // namespace TestSupport
