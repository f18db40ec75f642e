// CGUIGeneralResourceObserver: told when the content of a general resource was (re)loaded.
#ifndef GUIGENERALRESOURCEOBSERVER_H
#define GUIGENERALRESOURCEOBSERVER_H

class CGUIGeneralResourceObserver
{
public:
    virtual void OnResourceChange() = 0;

protected:
    // Observers are never deleted through this interface.
    ~CGUIGeneralResourceObserver() {}
};

#endif
