// CGUILayouterPercentage: sets an object's position and size as fractions of its parent's size.
#ifndef GUILAYOUTERPERCENTAGE_H
#define GUILAYOUTERPERCENTAGE_H

#include "Layouter/GUILayouter.h"

// 1.0 is the parent's full width (height); a negative value, or one that is not a number, leaves
// that value of the object alone.
class CGUILayouterPercentage : public CGUILayouter
{
public:
    static constexpr uB_UInt LAYOUTER_PERCENTAGE_CLASS_VERSION = 1;

    CGUILayouterPercentage(CGUIObject* pkObject, uB_Value vXPosPercentage, uB_Value vYPosPercentage,
                           uB_Value vWidthPercentage, uB_Value vHeightPercentage);

    // Reads the four fractions through SetLayoutParameters.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_Bool IsDependentOnParentSize() override { return true; }
    // Applies the fractions whatever edge changed, then invalidates the object's area.
    void DoLayout(eMovedEdges_t eMovedEdges) override;

    // Only stores; the next layout applies them.
    void SetLayoutParameters(uB_Value vXPosPercentage, uB_Value vYPosPercentage, uB_Value vWidthPercentage,
                             uB_Value vHeightPercentage);
    uB_Value GetXPosPercentage() const { return m_vXPosPercentage; }
    uB_Value GetYPosPercentage() const { return m_vYPosPercentage; }
    uB_Value GetWidthPercentage() const { return m_vWidthPercentage; }
    uB_Value GetHeightPercentage() const { return m_vHeightPercentage; }

private:
    uB_Value m_vXPosPercentage;
    uB_Value m_vYPosPercentage;
    uB_Value m_vWidthPercentage;
    uB_Value m_vHeightPercentage;
};

#endif
