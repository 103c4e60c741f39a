#pragma once
// The lobby's search and contacts dialogs: CSearchShell asks for a user's name and sends the
// search, SearchResultsShell lists the lobby service's answers (search-result events) as they
// come, and BuddiesShell lists the player's contacts with the service's answers about them. Each
// is a modal dialog on the lobby's first layer; the lobby adds it and forgets it.

#include "Game/Framework/DialogScreen.h"
#include "Game/Screens/LobbyDialogs/LobbyTypingDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class AnimatedText;
class CEditTextShell;
class CListBoxShell;
class CPushButtonShell;
class ShowAnimate;

class CSearchShell : public LobbyLineDialog
{
public:
    enum : int
    {
        NameLabel = 2868,
        NameField = 2868,
        NameLength = LineLength,
    };

    explicit CSearchShell(CShell* owner);
    ~CSearchShell() override;

    void Activate() override;
    bool Tick() override;

    // Sends the typed name to the lobby service (also when empty), opens the results dialog on
    // the owner and closes.
    virtual void SearchUser();

    CEditTextShell* GetNameField() const { return m_field; }

protected:
    // The results dialog, added to the owner (the lobby).
    virtual void OpenResults();
};

class SearchResultsShell : public CDialogScreen
{
public:
    enum : int
    {
        Background = 1018,
        Picture = 2743,
        CMD_LIST = 2878,
        CMD_NOT_AVAILABLE = 3000,
        CMD_CLOSE = 2877,
        ScrollArt = 2755,
        WideButtonArt = 2757,
        WideButtonLitArt = 2756,
        ButtonArt = 2761,
        ButtonLitArt = 2760,
        FirstResultsHeading = 2881,
    };

    explicit SearchResultsShell(CShell* owner);
    ~SearchResultsShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    UINT GetLayer() override;

    // One search-result event's record: its row is appended and the list shown again in order.
    // False (and nothing shown) for a record too short to be one.
    virtual bool OnSearchResult(const uint8_t* record, size_t size);
    virtual void ShowNotAvailable();

    const std::vector<std::string>& GetRows() const { return m_rows; }
    CListBoxShell* GetList() const { return m_list; }
    CPushButtonShell* GetButton(int command) const;
    AnimatedText* GetHeading() const { return m_heading; }

protected:
    // The picture, the heading (its first text given), the list and the close button.
    void CreateCommonParts(int firstHeading);
    CPushButtonShell* AddButton(int label, const RECT& rect, int normalArt, int litArt);
    // The list shows the stored rows again.
    void RefillList();

    ShowAnimate* m_picture = nullptr;
    AnimatedText* m_heading = nullptr;
    CListBoxShell* m_list = nullptr;
    std::vector<CPushButtonShell*> m_buttons;
    std::vector<std::string> m_rows;
};

class BuddiesShell : public SearchResultsShell
{
public:
    enum : int
    {
        ContactsHeading = 2869,
        CMD_ADD_NOT_AVAILABLE = 2875,
        CMD_REMOVE = 2876,
    };

    explicit BuddiesShell(CShell* owner);

    void Activate() override;
    bool Tick() override;
    // Keeps a row only for a stored contact, once: a contact's search also answers the other
    // players whose names hold the contact's (the room's, the server directory's).
    bool OnSearchResult(const uint8_t* record, size_t size) override;

    // Empties the list and asks the service about every stored contact, in order.
    virtual void LoadContacts();
    // Removes the contact of the selected row and loads the list again; with no row selected
    // nothing is removed. Answers whether a contact was removed.
    virtual bool RemoveContact();

    const std::vector<std::string>& GetContactNames() const { return m_contactNames; }

    // The stored contact a result row names: the row's name up to its first tab; a name that
    // fills the record's slot (the service cut it) stands for the one contact that begins with it.
    static std::string ContactOfRow(const std::string& row, const std::vector<std::string>& contacts);

private:
    std::vector<std::string> m_contactNames;
};
