// uDrw_Base: the root of library classes that are deleted through a base pointer.
#ifndef UDRW_BASE_H
#define UDRW_BASE_H

class uDrw_Base
{
public:
    virtual ~uDrw_Base() {}
};

#endif
