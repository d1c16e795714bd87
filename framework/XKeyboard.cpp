#include "framework/XKeyboard.h"

#include <QGuiApplication>

#include <dlfcn.h>

#include "framework/Platform.h"

// After the toolkit's headers: Xlib's macros would clash with their names.
#include <X11/XKBlib.h>

namespace {

// The entries of libX11 this reader uses, looked up once.
struct CXkbEntries {
    decltype(&XInternAtom) m_pInternAtom = nullptr;
    decltype(&XkbGetNamedIndicator) m_pGetNamedIndicator = nullptr;
    decltype(&XkbSetNamedIndicator) m_pSetNamedIndicator = nullptr;
    decltype(&XFlush) m_pFlush = nullptr;

    bool IsComplete() const
    {
        return m_pInternAtom && m_pGetNamedIndicator && m_pSetNamedIndicator && m_pFlush;
    }
};

const CXkbEntries& XkbEntries()
{
    static const CXkbEntries s_entries = [] {
        CXkbEntries entries;
        // Never unloaded: the toolkit's X connection uses the same library.
        void* pLibrary = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!pLibrary)
            return entries;
        entries.m_pInternAtom =
            reinterpret_cast<decltype(&XInternAtom)>(dlsym(pLibrary, "XInternAtom"));
        entries.m_pGetNamedIndicator = reinterpret_cast<decltype(&XkbGetNamedIndicator)>(
            dlsym(pLibrary, "XkbGetNamedIndicator"));
        entries.m_pSetNamedIndicator = reinterpret_cast<decltype(&XkbSetNamedIndicator)>(
            dlsym(pLibrary, "XkbSetNamedIndicator"));
        entries.m_pFlush = reinterpret_cast<decltype(&XFlush)>(dlsym(pLibrary, "XFlush"));
        return entries;
    }();
    return s_entries;
}

Display* ToolkitDisplay()
{
    auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return pX11 ? pX11->display() : nullptr;
}

struct CIndicator {
    bool m_bFound = false;
    bool m_bOn = false;
    bool m_bDriven = false; // some modifier, group or control lights it
};

// The keyboard's indicators by name, as the keyboard map names them.
CIndicator ReadIndicator(Display* pDisplay, const CXkbEntries& xkb, const char* pszName)
{
    CIndicator indicator;
    const Atom name = xkb.m_pInternAtom(pDisplay, pszName, True);
    if (name == None)
        return indicator;
    int nIndex = -1;
    Bool bOn = False;
    Bool bReal = False;
    XkbIndicatorMapRec map{};
    if (!xkb.m_pGetNamedIndicator(pDisplay, name, &nIndex, &bOn, &map, &bReal))
        return indicator;
    indicator.m_bFound = true;
    indicator.m_bOn = bOn != False;
    indicator.m_bDriven =
        (map.which_mods && map.mods.mask) || (map.which_groups && map.groups) || map.ctrls;
    return indicator;
}

} // namespace

bool ReadXKeyLockState(CKeyLockState& state)
{
    Display* pDisplay = ToolkitDisplay();
    const CXkbEntries& xkb = XkbEntries();
    if (!pDisplay || !xkb.IsComplete())
        return false;
    const CIndicator caps = ReadIndicator(pDisplay, xkb, "Caps Lock");
    const CIndicator num = ReadIndicator(pDisplay, xkb, "Num Lock");
    const CIndicator scroll = ReadIndicator(pDisplay, xkb, "Scroll Lock");
    if (!caps.m_bFound && !num.m_bFound && !scroll.m_bFound)
        return false;
    state.m_bCaps = caps.m_bOn;
    state.m_bNum = num.m_bOn;
    state.m_bScroll = scroll.m_bOn;
    // Many keyboard maps bind no modifier to Scroll Lock: its light then
    // never comes on by itself, and the program lights it at each press.
    state.m_bScrollKept = scroll.m_bDriven;
    return true;
}

// The light is the keyboard's, so every program reads the same state.
bool WriteXScrollLockLight(bool bOn)
{
    Display* pDisplay = ToolkitDisplay();
    const CXkbEntries& xkb = XkbEntries();
    if (!pDisplay || !xkb.IsComplete())
        return false;
    const Atom name = xkb.m_pInternAtom(pDisplay, "Scroll Lock", True);
    if (name == None ||
        !xkb.m_pSetNamedIndicator(pDisplay, name, True, bOn ? True : False, False, nullptr))
        return false;
    xkb.m_pFlush(pDisplay);
    return true;
}
