// CGUIGeneralResourceInterpreter: reads the content of a general resource (a keyboard layout, for example) from a file.
#ifndef GUIGENERALRESOURCEINTERPRETER_H
#define GUIGENERALRESOURCEINTERPRETER_H

class uB_File;

class CGUIGeneralResourceInterpreter
{
public:
    virtual ~CGUIGeneralResourceInterpreter() {}
    // The file is positioned at the start of the content and lives for this call only.
    virtual void Interpret(uB_File* pkFile) = 0;
};

#endif
