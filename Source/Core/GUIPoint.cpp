// CGUIPoint: negation and the point's stream form.
#include "GUIPoint.h"

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

// Negates this point itself rather than a copy and returns it, so -p changes p.
CGUIPoint& CGUIPoint::operator-()
{
    m_vX = -m_vX;
    m_vY = -m_vY;
    return *this;
}

void CGUIPoint::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The X-then-Y tags and their order match WriteToStream; both read from the reader's current
    // streaming file.
    m_vX = rkReader.ReadFloat("X");
    m_vY = rkReader.ReadFloat("Y");
}

void CGUIPoint::WriteToStream() const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteFloat(m_vX, "X");
    rkWriter.WriteFloat(m_vY, "Y");
}
