// Test helper: a read tree as a short string, for comparing trees in one assertion.
#ifndef TREEDESCRIPTION_H
#define TREEDESCRIPTION_H

#include "GUICompositeObject.h"
#include "GUIObject.h"

#include <string>

// "comp#5(obj#6,comp#7(obj#8))": kind and ID of every object, children in order; "null" for none.
inline std::string DescribeTree(const CGUIObject* pk)
{
    if (pk == nullptr)
        return "null";
    std::string k = (pk->IsCompositeObject() ? "comp#" : "obj#") + std::to_string(static_cast<int>(pk->GetID()));
    if (!pk->IsCompositeObject())
        return k;
    const CGUICompositeObject* pkComp = static_cast<const CGUICompositeObject*>(pk);
    if (pkComp->GetNumberOfChildren() == 0)
        return k;
    k += "(";
    for (uB_UInt i = 0; i < pkComp->GetNumberOfChildren(); ++i)
        k += (i > 0 ? "," : "") + DescribeTree(pkComp->GetChild(i));
    return k + ")";
}

#endif
