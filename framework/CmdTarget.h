#pragma once

// Commands: an id with a handler and an update handler. Each class that
// serves commands has its own table, chained to its base class's table;
// frames ask a chain of targets (view, document, frames, application).

#include <QString>

#include <functional>
#include <vector>

class CCmdTarget;

// What an update handler says about one command: enabled, checked, text.
class CCmdUI {
public:
    explicit CCmdUI(int nID) : m_nID(nID) {}

    int GetID() const { return m_nID; }
    void Enable(bool bOn = true);
    // 0 unchecked, 1 checked.
    void SetCheck(int nCheck = 1);
    // A check that marks one choice of several.
    void SetRadio(bool bOn = true);
    void SetText(const QString& strText);

    bool IsEnabled() const { return m_bEnabled; }
    bool IsEnableChanged() const { return m_bEnableChanged; }
    bool IsCheckChanged() const { return m_bCheckChanged; }
    int GetCheck() const { return m_nCheck; }
    bool IsRadio() const { return m_bRadio; }
    bool IsTextChanged() const { return m_bTextChanged; }
    const QString& GetText() const { return m_strText; }

    // Asks the chain. The first update handler decides; when it says
    // nothing about enabling, or there is none, the command is enabled
    // exactly when some target of the chain has a handler for it.
    void DoUpdate(const std::vector<CCmdTarget*>& chain);

private:
    int m_nID;
    bool m_bEnabled = false;
    bool m_bEnableChanged = false;
    bool m_bCheckChanged = false;
    int m_nCheck = 0;
    bool m_bRadio = false;
    bool m_bTextChanged = false;
    QString m_strText;
};

// The command table of one class.
class CCommandMap {
public:
    using CCommandFn = std::function<void(CCmdTarget&, int)>;
    using CUpdateFn = std::function<void(CCmdTarget&, CCmdUI&)>;

    explicit CCommandMap(const CCommandMap* pBase = nullptr) : m_pBase(pBase) {}

    // This table first, then the base class's.
    const CCommandFn* FindCommand(int nID) const;
    const CUpdateFn* FindUpdate(int nID) const;

protected:
    struct CEntry {
        int m_nFirst;
        int m_nLast;
        CCommandFn m_command;
        CUpdateFn m_update;
    };
    void Add(CEntry entry) { m_entries.push_back(std::move(entry)); }

private:
    const CCommandMap* m_pBase;
    std::vector<CEntry> m_entries;
};

// Builds the table of class T from its member functions:
//   static const auto s_map = CCommandMapOf<CMine>(&CBase::GetCommandMap())
//       .On(ID, &CMine::OnThing).OnUpdate(ID, &CMine::OnUpdateThing);
template <class T> class CCommandMapOf : public CCommandMap {
public:
    explicit CCommandMapOf(const CCommandMap* pBase) : CCommandMap(pBase) {}

    CCommandMapOf&& On(int nID, void (T::*pfn)()) &&
    {
        Add({nID, nID, [pfn](CCmdTarget& t, int) { (static_cast<T&>(t).*pfn)(); }, {}});
        return std::move(*this);
    }
    // One handler for a range of ids; it gets the id.
    CCommandMapOf&& OnRange(int nFirst, int nLast, void (T::*pfn)(int)) &&
    {
        Add({nFirst, nLast, [pfn](CCmdTarget& t, int nID) { (static_cast<T&>(t).*pfn)(nID); }, {}});
        return std::move(*this);
    }
    CCommandMapOf&& OnUpdate(int nID, void (T::*pfn)(CCmdUI&)) &&
    {
        return std::move(*this).OnUpdateRange(nID, nID, pfn);
    }
    CCommandMapOf&& OnUpdateRange(int nFirst, int nLast, void (T::*pfn)(CCmdUI&)) &&
    {
        Add({nFirst, nLast, {}, [pfn](CCmdTarget& t, CCmdUI& ui) {
                 (static_cast<T&>(t).*pfn)(ui);
             }});
        return std::move(*this);
    }
};

// Anything that serves commands.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // With pUpdate, runs the update handler of nID if this target has one;
    // without, runs the command handler. True when a handler ran.
    virtual bool OnCmdMsg(int nID, CCmdUI* pUpdate);
    bool HasCommandHandler(int nID) const;

protected:
    // Each class with a table overrides this; its table chains to the
    // base's (call Base::GetCommandMap() for it).
    virtual const CCommandMap& GetCommandMap() const;
};

// Runs nID on the first target of the chain that has a handler, unless the
// chain's update handlers disable it. True when it ran.
bool RouteCommand(const std::vector<CCmdTarget*>& chain, int nID);
