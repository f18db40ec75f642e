// CGUIEdit: the one-line edit control that key buttons and the keyboard type into.
#ifndef GUIEDIT_H
#define GUIEDIT_H

#include "GUIObject.h"

// For now only the class itself: the keyboard behaviour tells an edit target from any other
// object by it. Text, cursor, typing and streaming are not here yet.
class CGUIEdit : public CGUIObject
{
public:
    CGUIEdit();
    ~CGUIEdit() override;

private:
    CGUIEdit(const CGUIEdit&);
    CGUIEdit& operator=(const CGUIEdit&);
};

#endif
