// CGUILayouterGrid: the grid arrangement and its stream versions.
#include "Layouter/GUILayouterGrid.h"

#include "GUICompositeObject.h"
#include "GUILayouterClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "Layouter/GUILayoutHelper.h"

namespace
{
// Element names shared by ReadOwnFields and WriteToStream, so a written file reads back under the
// same names.
const uB_Char* const cpcRow = "Row";
const uB_Char* const cpcColumn = "Column";
const uB_Char* const cpcSameSize = "MakeSameSize";
}  // namespace

// Default construction associates no object, starts with zero rows and columns and runs no layout;
// the false goes to the base as its take-over-parent-layout flag.
CGUILayouterGrid::CGUILayouterGrid() : CGUIGroupLayouter(false), m_uiRow(0), m_uiColumn(0), m_bMakeSameSize(false)
{
    SetXMLTag("GUILayouterGrid");
}

CGUILayouterGrid::CGUILayouterGrid(CGUICompositeObject* pkObject, uB_UInt uiRow, uB_UInt uiColumn,
                                   uB_Bool bMakeSameSize, uB_Bool bTakeOverParentLayout)
    : CGUIGroupLayouter(bTakeOverParentLayout), m_uiRow(uiRow), m_uiColumn(uiColumn), m_bMakeSameSize(bMakeSameSize)
{
    SetXMLTag("GUILayouterGrid");
    SetAssociatedObject(pkObject);
    // Arranges at once, after the object is associated; DoLayout does nothing while
    // CompositeToArrange gives null.
    DoLayout(CHANGED_EDGE_ALL);
}

void CGUILayouterGrid::DoLayout(eMovedEdges_t)
{
    // The moved-edges argument is ignored: every call re-aligns all children from the stored row,
    // column and same-size values.
    CGUICompositeObject* pkComposite = CompositeToArrange();
    if (pkComposite != nullptr)
        CGUILayoutHelper::AlignToGrid(pkComposite, m_uiRow, m_uiColumn, m_bMakeSameSize);
}

// Reads Row, Column and MakeSameSize in the order WriteToStream writes them.
void CGUILayouterGrid::ReadOwnFields()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Any count is taken: the grid's cell arithmetic cannot wrap.
    m_uiRow = static_cast<uB_UInt>(rkReader.ReadInt(cpcRow));
    m_uiColumn = static_cast<uB_UInt>(rkReader.ReadInt(cpcColumn));
    m_bMakeSameSize = rkReader.ReadBool(cpcSameSize);
}

void CGUILayouterGrid::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(LAYOUTER_GRID_CLASS_VERSION, 0);
    // Versions 0 and 1 hold the grid's own fields before the base fields; later versions put the
    // base first, as WriteToStream does, so a version 1 file reads Row, Column, MakeSameSize, then
    // the base data.
    if (uiVersion <= 1)
    {
        ReadOwnFields();
        CGUIGroupLayouter::ReadFromStream();
        return;
    }
    CGUIGroupLayouter::ReadFromStream();
    ReadOwnFields();
}

void CGUILayouterGrid::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_GRID, LAYOUTER_GRID_CLASS_VERSION);
    // Only the newest layout is written: base fields first, without their own class ID, then the
    // grid's fields.
    CGUIGroupLayouter::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiRow), cpcRow);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiColumn), cpcColumn);
    rkWriter.WriteBool(m_bMakeSameSize, cpcSameSize);
    WriteStreamingFooter(bWriteClassID);
}
