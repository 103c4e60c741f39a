/*
 * Switches the process to a new user folder for the life of an object and switches the folders
 * back in the destructor. The old folders are noted before the switch, and the registry is
 * reloaded after it, because it reads from the user folder then in force. These settings belong to
 * the whole process, so nested objects must end in reverse order.
 */
#include "Support/TempUserFolder.h"

#include "Platform/Win/Files.h"
#include "Platform/Win/Registry.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

TempUserFolder::TempUserFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/parvella-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
    {
        ADD_FAILURE() << "cannot create a temporary user folder";
        return;
    }
    m_path = buffer.data();

    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof(cwd)))
    {
        m_previousCurrentFolder = cwd;
    }
    m_previousUserFolder = Files::UserFolder();
    Files::SetUserFolder(m_path);
    if (!Files::EnsureUserFolder())
    {
        ADD_FAILURE() << "cannot enter the temporary user folder " << m_path;
    }
    Registry::Reload();
}

TempUserFolder::~TempUserFolder()
{
    // The process steps out of the folder before it is removed.
    if (!m_previousCurrentFolder.empty() && ::chdir(m_previousCurrentFolder.c_str()) != 0)
    {
        ::chdir("/");
    }
    Files::SetUserFolder(m_previousUserFolder);
    if (!m_path.empty())
    {
        RemoveTree(m_path);
    }
}

void TempUserFolder::RemoveTree(const std::string& path)
{
    struct stat st;
    // lstat does not follow links: a link to a folder is unlinked and its target stays.
    if (::lstat(path.c_str(), &st) != 0)
    {
        return;
    }
    if (S_ISDIR(st.st_mode))
    {
        if (DIR* dir = ::opendir(path.c_str()))
        {
            while (struct dirent* entry = ::readdir(dir))
            {
                // These two would lead the recursion back into the folder itself and up to its
                // parent.
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                {
                    RemoveTree(path + "/" + entry->d_name);
                }
            }
            ::closedir(dir);
        }
        ::rmdir(path.c_str());
    }
    else
    {
        ::unlink(path.c_str());
    }
}
