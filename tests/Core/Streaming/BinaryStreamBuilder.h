// Test helper: binary stream bytes written out by hand, so that field types and layout are pinned independently of any writer.
#ifndef BINARYSTREAMBUILDER_H
#define BINARYSTREAMBUILDER_H

#include <cstdint>
#include <cstring>
#include <string>

// The file header (byte order, alignment, file version 1), then items as the format lays them
// out: each item is preceded by the padding its size needs under the alignment; strings are
// UTF-8 with a closing zero byte.
class CBinaryBuilder
{
public:
    CBinaryBuilder(bool bLittle, uint32_t uiAlignment) : m_bLittle(bLittle), m_uiUnit(1u << uiAlignment)
    {
        m_k += static_cast<char>(bLittle ? 1 : 0);
        m_k += static_cast<char>(uiAlignment);
        m_k += static_cast<char>(0);
        m_k += static_cast<char>(1);  // file version 1
    }
    CBinaryBuilder& Int(int32_t i) { return Item(static_cast<uint32_t>(i), 4); }
    CBinaryBuilder& Bool(bool b) { return Item(b ? 1u : 0u, 4); }
    CBinaryBuilder& UByte(uint8_t ub) { return Item(ub, 1); }
    CBinaryBuilder& Float(float f)
    {
        uint32_t ui = 0;
        std::memcpy(&ui, &f, sizeof(ui));
        return Item(ui, 4);
    }
    CBinaryBuilder& String(const std::string& k)
    {
        const size_t tSize = k.size() + 1;
        m_k.append(k);
        m_k += '\0';
        m_k.append((m_uiUnit - tSize % m_uiUnit) % m_uiUnit, '\0');
        return *this;
    }
    const std::string& Bytes() const { return m_k; }

private:
    CBinaryBuilder& Item(uint32_t uiValue, uint32_t uiSize)
    {
        m_k.append((m_uiUnit - uiSize % m_uiUnit) % m_uiUnit, '\0');
        for (uint32_t i = 0; i < uiSize; ++i)
        {
            const uint32_t uiShift = m_bLittle ? 8 * i : 8 * (uiSize - 1 - i);
            m_k += static_cast<char>((uiValue >> uiShift) & 0xFF);
        }
        return *this;
    }

    bool m_bLittle;
    uint32_t m_uiUnit;
    std::string m_k;
};

#endif
