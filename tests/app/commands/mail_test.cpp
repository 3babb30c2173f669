// Mail handed to the user's mail program: xdg-email's arguments, the mailto: fallback
// with its fields percent-encoded, and the two mail commands of the window.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "app/commands/mail.h"
#include "rules/fen.h"
#include "tests/app/window_support/menu_test_support.h"

TEST(Mail, XdgEmailGetsSubjectBodyAndAttachments) {
    const TMailMessage message{QStringLiteral("Ruy López"), QStringLiteral("1. e4 e5"),
                               {QStringLiteral("/a b/x.png"), QStringLiteral("/c.pgn")}};
    // Each field is a separate argument, so blanks and accented letters pass unchanged, with one
    // --attach per attachment in order.
    EXPECT_EQ(XdgEmailArguments(message),
              (QStringList{"--subject", "Ruy López", "--body", "1. e4 e5", "--attach", "/a b/x.png", "--attach", "/c.pgn"}));
    // An empty message gives no arguments at all, not empty --subject or --body pairs.
    EXPECT_EQ(XdgEmailArguments({}), QStringList());
}

TEST(Mail, MailtoFieldsArePercentEncoded) {
    // Values from tags may hold every character that has a meaning in a URL.
    const TMailMessage message{QStringLiteral("A & B ?=#%+ \"López\""), QStringLiteral("1. e4\r\n{x&y=z}"), {}};
    // The recipient goes into the URL's path, and subject and body go into its query.
    const QUrl url = MailtoUrl(message, QStringLiteral("club@example.org"));
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("club@example.org"));
    const QString encoded = url.toString(QUrl::FullyEncoded);
    // One '&' and one '?' means the '&', '?', '=', '#' and '+' inside the values were all
    // percent-encoded, leaving only the query start and the field separator.
    EXPECT_EQ(encoded.count(QLatin1Char('&')), 1) << encoded.toStdString();  // only between the fields
    EXPECT_EQ(encoded.count(QLatin1Char('?')), 1) << encoded.toStdString();
    EXPECT_FALSE(encoded.contains(QLatin1Char('#'))) << encoded.toStdString();
    EXPECT_FALSE(encoded.contains(QLatin1Char(' '))) << encoded.toStdString();
    const QString query = url.query(QUrl::FullyEncoded);
    // Taking the text after the first '=' of each field and decoding it gives back the subject and
    // the body in order, CRLF included; this works because any '=' inside a value is encoded.
    QStringList values;
    for (const QString& field : query.split(QLatin1Char('&')))
        values << QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 1).toLatin1());
    EXPECT_EQ(values, (QStringList{message.Subject, message.Body}));
}

TEST(Mail, TheGameGoesWithItsPictureAndTheFileAsAttachment) {
    TRecordedHandOver handOver;
    TWindowWithGame shown("[Event \"Club\"]\n[Site \"Here\"]\n[Date \"1999.??.??\"]\n[White \"A\"]\n[Black \"B\"]\n\n1. f3 e5 2. g4 Qh4# *\n");
    // Mirrors whether xdg-email is on PATH, so the recorder gets either a started command with
    // arguments or the mailto: fallback URL.
    handOver.StartSucceeds = !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
    shown.Action("actPenviarCorreo").trigger();
    QString subject, body;
    QStringList attachments;
    if (!handOver.Started.empty()) {
        const QStringList& call = handOver.Started.back();
        subject = call.value(call.indexOf(QStringLiteral("--subject")) + 1);
        body = call.value(call.indexOf(QStringLiteral("--body")) + 1);
        attachments << call.value(call.indexOf(QStringLiteral("--attach")) + 1);
    } else {
        ASSERT_EQ(handOver.Opened.size(), 1u);
        EXPECT_EQ(handOver.Opened[0].scheme(), QStringLiteral("mailto"));
        subject = QUrl::fromPercentEncoding(handOver.Opened[0].query(QUrl::FullyEncoded).section('&', 0, 0).section('=', 1).toLatin1());
    }
    // The subject is built from White, Black, Site, Event, the year of the Date and the result.
    EXPECT_EQ(subject, QStringLiteral("A - B   Here Club (1999) *"));
    // Only the xdg-email branch fills body and attachments; with the mailto: fallback, only the
    // subject is checked.
    if (!body.isEmpty()) {
        EXPECT_EQ(body.toStdString(), shown.Notation().GetPGN());
        ASSERT_EQ(attachments.size(), 1);
        // The picture's file name writes the last move, 2... Qh4#, with the Spanish letter D for
        // the queen and '_' where '#' stands.
        EXPECT_TRUE(attachments[0].endsWith(QStringLiteral("/2...Dh4_.png"))) << attachments[0].toStdString();
        EXPECT_FALSE(QImage(attachments[0], "PNG").isNull());
    }
}

TEST(Mail, WithoutXdgEmailTheMailtoUrlIsOpened) {
    TRecordedHandOver handOver;
    handOver.StartSucceeds = false;  // as if xdg-email could not start
    // SendMail still reports success when it falls back to opening the URL.
    EXPECT_TRUE(SendMail({QStringLiteral("s"), QStringLiteral("b"), {}}));
    ASSERT_EQ(handOver.Opened.size(), 1u);
    // With no recipient the path is empty, so the URL goes straight from "mailto:" to its query.
    EXPECT_EQ(handOver.Opened[0].toString(), QStringLiteral("mailto:?subject=s&body=b"));
}
