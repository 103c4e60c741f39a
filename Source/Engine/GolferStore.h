#pragma once
// The golfers the engine knows: the profiles stored under "Players" in the user folder, and the
// golfers that come with the game (Data/Golfers/Golfers.txt in the install folder): default
// golfers for the player, computer golfers, computer golfer groups and the golfers of the
// featured-golfer challenge.

#include <string>
#include <vector>

class CPlayer;
class PlayerReference;
class CGameSettings;

namespace GolferStore
{
struct GolferEntry
{
    std::string name;
    std::string alias;
    std::string group;
    std::string model;
    std::string mugShot;
    int kind = 10;
    bool tour = false;
    bool male = true;
    bool lefty = false;
    int level = 2;
    int handicap = 0;
};

// Parses the golfer data; a malformed file fails with a message naming the line and leaves out
// untouched.
bool ParseGolferData(const std::string& text, std::vector<GolferEntry>& out, std::string& error);
// Reads the install folder's golfer data.
bool LoadGolferData(std::vector<GolferEntry>& out, std::string& error);
// A golfer made from its description (a human golfer or a computer golfer).
CPlayer* MakeGolfer(const GolferEntry& entry);

// Names of the stored profiles (the file names without ".plr"), sorted without regard to case.
std::vector<std::string> ListProfiles();
// A stored profile by name; null when the name is unsafe, the file missing or damaged, or when
// the golfer in it is named other than its file (saving that golfer would write over the file of
// the golfer it names).
PlayerReference* LoadProfile(const char* name);
// Stores the profile of a golfer new to this machine. Names that differ only in case share one
// file, so a golfer whose file exists already in any case is refused, with a message in error,
// and nothing is written.
bool SaveNewProfile(const PlayerReference& golfer, std::string& error);
// Removes a stored profile; false for an unsafe name or a missing file.
bool DeleteProfile(const char* name);
// True when a profile of that name is stored.
bool ProfileExists(const char* name);

// Fills the settings' available golfers and tour golfers (both flushed first): the stored
// profiles, then the computer golfers and groups of the game; golfers already selected (by name)
// are left out. When no profile of a human golfer is stored yet, the default golfers are made
// and stored first.
void LoadAvailable(CGameSettings& settings);
// The featured-golfer challenge is played against the featured golfer of the tour: for that game
// (not a Play Now game) the golfer moves from the tour list to the available golfers, unless
// already there or selected; for any other game it goes back to the tour list.
void OfferFeaturedGolfer(CGameSettings& settings);
// Whether a golfer of a game is the tour's featured golfer (the featured-golfer challenge's opponent).
bool IsFeaturedGolfer(const CPlayer* player);
// A computer golfer of the game by name (the featured-golfer challenge's golfers too), made anew;
// null when the game has none of that name.
PlayerReference* LoadComputerGolfer(const char* name);
// Makes the named golfers (stored profiles or the game's computer golfers, at most four) the
// golfers a new game starts with, as if they had been chosen last time. Nothing is stored, and
// error names the golfer, when a name is unsafe or names no golfer.
bool ChooseGolfers(const std::vector<std::string>& names, std::string& error);
// The golfer a new game starts with: the first stored human profile, else the first default
// golfer (made and stored). Null only when neither can be had.
PlayerReference* DefaultHumanGolfer();

// ----- Golfer models and mug shots -----

// The machine key under which each golfer model the editor offers is a subkey.
constexpr const char* kModelsKey = "Software\\Norvale\\Parvella Zide\\Script\\Golfer";
// The longest model name a model record keeps.
constexpr size_t kModelNameLength = 15;
// The golfer models of the game: the models its golfers wear (the golfer data), each once, in
// the order the golfer data names them. Names too long for a model record are left out.
std::vector<std::string> GameModels();
// Registers the game's golfer models under the models key, as an installation does: one subkey
// per model. Keys already there, and other keys, are left alone. False when the golfer data or
// the key cannot be had.
bool RegisterModels();

// The folder of the mug shots that come with the game: "Players" in the install folder.
std::string MugShotFolder();
// The pictures of that folder (PNG files, by name); names too long for a profile or unsafe as a
// file name are left out.
std::vector<std::string> ListMugShots();
// The file of a mug shot named by a profile (a file name without a folder); empty for an unsafe
// name or a missing file. A name of the old kind (".dds") finds the picture of the same name
// ending in ".png".
std::string MugShotPath(const char* fileName);
// The mug shot of a golfer that has none of its own.
constexpr const char* kDefaultMugShot = "dunmo_pic.png";
} // namespace GolferStore
