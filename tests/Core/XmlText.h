// Test helpers: XML stream texts as the writer writes them, a field and a group tag.
#ifndef TESTS_XMLTEXT_H
#define TESTS_XMLTEXT_H

#include <string>

inline std::string XmlTag(const std::string& kTag) { return "<" + kTag + ">\n"; }
inline std::string XmlField(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}
inline std::string XmlField(const std::string& kTag, long long ll) { return XmlField(kTag, std::to_string(ll)); }
// The short names most record tests use.
inline std::string Field(const std::string& kTag, const std::string& kValue) { return XmlField(kTag, kValue); }
inline std::string Field(const std::string& kTag, long long ll) { return XmlField(kTag, ll); }
inline std::string Tag(const std::string& kTag) { return XmlTag(kTag); }

#endif
