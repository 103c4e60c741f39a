#pragma once
// The application framework's windows: CWnd turns window messages into virtual handlers (our form
// of a message map), CFrameWnd adds the frame's accelerators and modal state.

#include "Platform/Mfc/Types.h"
#include "Platform/Win/Window.h"

#include <vector>

struct CREATESTRUCT
{
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// One accelerator: a key with its modifiers, and the command it sends as WM_COMMAND.
struct ACCEL
{
    enum : BYTE
    {
        FVIRTKEY = 0x01,
        FSHIFT = 0x04,
        FCONTROL = 0x08,
        FALT = 0x10,
    };
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

class CWnd : public IWindowProc
{
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hwnd);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual bool PreTranslateMessage(MSG* msg) { return false; }
    virtual bool PreCreateWindow(CREATESTRUCT& cs) { return true; }
    virtual bool DestroyWindow();
    virtual void PostNcDestroy() {}

    bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu);
    bool ShowWindow(int command) { return ::ShowWindow(m_hWnd, command) != FALSE; }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }
    bool IsZoomed() const { return ::IsZoomed(m_hWnd) != FALSE; }
    void SetActiveWindow() { ::SetActiveWindow(m_hWnd); }
    void SetFocus() { ::SetFocus(m_hWnd); }
    bool EnableWindow(bool enable = true) { return ::EnableWindow(m_hWnd, enable) != FALSE; }
    void Invalidate(bool erase = true) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
    void MoveWindow(const RECT& rect, bool repaint = true);
    uintptr_t SetTimer(uintptr_t id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse); }
    bool KillTimer(uintptr_t id) { return ::KillTimer(m_hWnd, id) != FALSE; }
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::PostMessage(m_hWnd, message, wParam, lParam) != FALSE;
    }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    void SetWindowText(const char* text) { ::SetWindowText(m_hWnd, text); }
    void SetIcon(HICON icon, bool big) { m_icon = icon; }
    HICON GetIcon() const { return m_icon; }
    // The framework's help call; this program only ever asks the help system to quit.
    void WinHelp(uintptr_t data, UINT command) {}

protected:
    // The default processing of the message being handled.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Handlers. Each base handler runs the default processing.
    virtual int OnCreate(CREATESTRUCT* cs);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnClose();
    virtual void OnMove(int x, int y);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnActivateApp(bool active, DWORD threadId);
    virtual void OnPaint();
    virtual bool OnEraseBkgnd();
    virtual void OnNcPaint();
    virtual void OnTimer(uintptr_t id);
    virtual void OnEnterMenuLoop(bool isTrackPopup);
    virtual void OnExitMenuLoop(bool isTrackPopup);
    virtual void OnEnterSizeMove();
    virtual void OnExitSizeMove();
    virtual LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual bool OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual LRESULT OnNcHitTest(CPoint point);
    virtual void OnMouseMessage(UINT message, UINT flags, CPoint point);
    virtual void OnKeyMessage(UINT message, UINT keyCode, UINT repeat, UINT flags);
    virtual void OnNcMouseMessage(UINT message, UINT hitTest, CPoint point);
    // Messages the framework does not route to a handler of its own (WM_USER range and others).
    virtual bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }

private:
    struct Current
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    Current m_current{0, 0, 0};
    HICON m_icon = nullptr;
};

class CFrameWnd : public CWnd
{
public:
    bool LoadAccelTable(const std::vector<ACCEL>& table);
    bool PreTranslateMessage(MSG* msg) override;
    // The command the accelerator table gives a key-down (a system key-down counts Alt as held)
    // with the modifier keys held now; 0 when the table has none.
    int FindAcceleratorCommand(UINT keyMessage, WPARAM keyCode) const;
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    void BeginModalState() { m_inModalState = true; }
    void EndModalState() { m_inModalState = false; }
    bool InModalState() const { return m_inModalState; }
    void ActivateFrame(int command = -1) { ShowWindow(command == -1 ? SW_SHOW : command); }
    HMENU m_hMenuDefault = nullptr;
    // The context-help mode: the next press asks for help on what it falls on instead of acting.
    bool m_bHelpMode = false;

private:
    std::vector<ACCEL> m_accelerators;
    bool m_inModalState = false;
};
