// The texts the runs read from fields and cells: their UTF-8 bytes are Qt's
// own, whatever the text holds, so numbers and the conversion errors that
// quote a text come out as the engineer typed it.
#include "main/unit_texts.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UnitTexts, Utf8IsQtsOwnConversion)
{
    const std::vector<QString> cases{
        QString(),                                      // null
        QStringLiteral(""),                             // empty, not null
        QStringLiteral("0"),
        QStringLiteral(" -1234.5e-3 "),
        QStringLiteral("Combinazione sismica n. 12345"), // beyond the inline size
        QString(QChar(0x7F)),                           // the last plain character
        QString(QChar(0x80)),                           // the first that is not
        QStringLiteral("γc"),
        QStringLiteral("1000 kN·m"),
        QStringLiteral("€ 12"),
        QString::fromUtf8("\xF0\x9D\x9B\xBE = 1"),      // a pair of surrogates
        QString(QChar(0xD800)) + QStringLiteral("1"),   // a lone high surrogate
        QStringLiteral("1") + QString(QChar(0xDC00)),   // a lone low surrogate
        QStringLiteral("12\t34"),
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(texts::utf8(text), text.toStdString());
    }
}

TEST(UnitTexts, ConversionErrorsQuoteTheTextAsTyped)
{
    struct Case {
        QString text;
        const char *message;
    };
    const std::vector<Case> cases{
        {QStringLiteral("abc"), "\"abc\" is an invalid float"},
        {QStringLiteral("½"), "\"½\" is an invalid float"},
        {QStringLiteral("1000 kN·m"), "\"1000 kN·m\" is an invalid float"},
        {QStringLiteral("a text well beyond fifteen characters"),
         "\"a text well beyond fifteen characters\" is an invalid float"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            (void)texts::number(c.text);
            ADD_FAILURE() << "no error";
        } catch (const platform::ConversionError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(texts::number(QStringLiteral(" 2.5 ")), 2.5);
    EXPECT_EQ(texts::integer(QStringLiteral("$FF")), 255);
}

} // namespace
