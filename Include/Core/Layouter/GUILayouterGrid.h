// CGUILayouterGrid: arranges a composite's children in the cells of a grid.
#ifndef GUILAYOUTERGRID_H
#define GUILAYOUTERGRID_H

#include "Layouter/GUIGroupLayouter.h"

class CGUICompositeObject;

class CGUILayouterGrid : public CGUIGroupLayouter
{
public:
    static constexpr uB_UInt LAYOUTER_GRID_CLASS_VERSION = 2;

    // No object, no take-over, 0 rows and columns, sizes kept.
    CGUILayouterGrid();
    // Arranges the children once at the end.
    CGUILayouterGrid(CGUICompositeObject* pkObject, uB_UInt uiRow, uB_UInt uiColumn, uB_Bool bMakeSameSize,
                     uB_Bool bTakeOverParentLayout);

    // Version 1 and older hold the grid's fields before the group part.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    // Arranges the children whatever edge changed.
    void DoLayout(eMovedEdges_t eMovedEdges) override;

    // The setters only store; the next layout uses the values.
    void SetRow(uB_UInt uiRow) { m_uiRow = uiRow; }
    void SetColumn(uB_UInt uiColumn) { m_uiColumn = uiColumn; }
    void SetMakeSameSize(uB_Bool bMakeSameSize) { m_bMakeSameSize = bMakeSameSize; }
    uB_UInt GetRow() const { return m_uiRow; }
    uB_UInt GetColumn() const { return m_uiColumn; }
    uB_Bool GetMakeSameSize() const { return m_bMakeSameSize; }

private:
    void ReadOwnFields();

    uB_UInt m_uiRow;
    uB_UInt m_uiColumn;
    uB_Bool m_bMakeSameSize;
};

#endif
