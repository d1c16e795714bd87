/*
 * Pairs OpenEdit with exactly one CloseEdit: whether the edit is outermost is settled before
 * OpenEdit, and the destructor closes it as unchanged unless Commit already ran.
 */
#include "core/document/DocEdit.h"

#include "core/document/VornakDoc.h"

CDocEdit::CDocEdit(CVornakDoc& doc) : m_doc(doc), m_bOutermost(!doc.IsEditing())
{
    m_doc.OpenEdit();
}

CDocEdit::~CDocEdit()
{
    Commit(false);
}

void CDocEdit::Commit(bool bChanged)
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    m_doc.CloseEdit(m_bOutermost, bChanged);
}
