/*
 * Runs commands by id and works out their state by asking a chain of targets in order, where the
 * first one with a fitting table entry wins. RouteCommand asks for the state first and runs the
 * command only if that leaves it enabled; both passes go through OnCmdMsg, whose pUpdate argument
 * picks the update lookup or the command lookup. A lookup goes from a class's own table to its
 * base tables, so a derived entry hides a base entry for the same id.
 */
#include "framework/CmdTarget.h"

void CCmdUI::Enable(bool bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    m_bCheckChanged = true;
}

void CCmdUI::SetRadio(bool bOn)
{
    SetCheck(bOn ? 1 : 0);
    m_bRadio = true;
}

void CCmdUI::SetText(const QString& strText)
{
    m_strText = strText;
    m_bTextChanged = true;
}

void CCmdUI::DoUpdate(const std::vector<CCmdTarget*>& chain)
{
    for (CCmdTarget* pTarget : chain) {
        if (pTarget && pTarget->OnCmdMsg(m_nID, this))
            break;
    }
    // An explicit Enable, on or off, is final. A handler that set only the check or the text falls
    // through to the search for a command handler.
    if (m_bEnableChanged)
        return;
    bool bHandler = false;
    for (CCmdTarget* pTarget : chain)
        bHandler = bHandler || (pTarget && pTarget->HasCommandHandler(m_nID));
    m_bEnabled = bHandler;
}

const CCommandMap::CCommandFn* CCommandMap::FindCommand(int nID) const
{
    // An entry with only an update handler is skipped, so it does not hide a command handler in a
    // base table. Both ends of a range count: 10 ... 12 serves 10, 11 and 12.
    for (const CCommandMap* pMap = this; pMap; pMap = pMap->m_pBase)
        for (const CEntry& entry : pMap->m_entries)
            if (entry.m_command && nID >= entry.m_nFirst && nID <= entry.m_nLast)
                return &entry.m_command;
    return nullptr;
}

const CCommandMap::CUpdateFn* CCommandMap::FindUpdate(int nID) const
{
    for (const CCommandMap* pMap = this; pMap; pMap = pMap->m_pBase)
        for (const CEntry& entry : pMap->m_entries)
            if (entry.m_update && nID >= entry.m_nFirst && nID <= entry.m_nLast)
                return &entry.m_update;
    return nullptr;
}

const CCommandMap& CCmdTarget::GetCommandMap() const
{
    static const CCommandMap s_map;
    return s_map;
}

bool CCmdTarget::OnCmdMsg(int nID, CCmdUI* pUpdate)
{
    const CCommandMap& map = GetCommandMap();
    if (pUpdate) {
        const CCommandMap::CUpdateFn* pFn = map.FindUpdate(nID);
        if (!pFn)
            return false;
        (*pFn)(*this, *pUpdate);
        return true;
    }
    const CCommandMap::CCommandFn* pFn = map.FindCommand(nID);
    if (!pFn)
        return false;
    (*pFn)(*this, nID);
    return true;
}

bool CCmdTarget::HasCommandHandler(int nID) const
{
    return GetCommandMap().FindCommand(nID) != nullptr;
}

bool RouteCommand(const std::vector<CCmdTarget*>& chain, int nID)
{
    CCmdUI ui(nID);
    ui.DoUpdate(chain);
    if (!ui.IsEnabled())
        return false;
    // The handler may close the window or document it belongs to: nothing
    // of the chain is touched after it ran.
    for (CCmdTarget* pTarget : chain)
        if (pTarget && pTarget->OnCmdMsg(nID, nullptr))
            return true;
    return false;
}
