#pragma once
// A user folder of its own for one test: a fresh temporary folder becomes the user folder and the
// current folder, and the registry is read from it (so it starts empty). Everything is put back,
// and the folder removed, when the object goes.

#include <gtest/gtest.h>

#include <string>

class TempUserFolder
{
public:
    TempUserFolder();
    ~TempUserFolder();
    TempUserFolder(const TempUserFolder&) = delete;
    TempUserFolder& operator=(const TempUserFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // A path inside the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

    // Removes a folder and everything in it.
    static void RemoveTree(const std::string& path);

private:
    std::string m_path;
    std::string m_previousUserFolder;
    std::string m_previousCurrentFolder;
};

// A test fixture with a temporary user folder.
class TempUserFolderTest : public ::testing::Test
{
protected:
    TempUserFolder m_userFolder;
};
