/*
 * Hands a message to the user's mail program. The xdg-email command line is tried first because it
 * can carry attachments. When that program is missing or does not start, a mailto: URL goes to the
 * desktop instead, carrying only the subject and body.
 */
#include "app/commands/mail.h"

#include <QStandardPaths>

#include "app/desktop/desktop_hand_over.h"

// Empty fields add no option at all, and each attachment adds its own "--attach path" pair.
QStringList XdgEmailArguments(const TMailMessage& message) {
    QStringList arguments;
    if (!message.Subject.isEmpty()) arguments << QStringLiteral("--subject") << message.Subject;
    if (!message.Body.isEmpty()) arguments << QStringLiteral("--body") << message.Body;
    for (const QString& file : message.Attachments) arguments << QStringLiteral("--attach") << file;
    return arguments;
}

QUrl MailtoUrl(const TMailMessage& message, const QString& recipient) {
    QStringList fields;
    if (!message.Subject.isEmpty())
        fields << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(message.Subject));
    if (!message.Body.isEmpty())
        fields << QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(message.Body));
    QString text = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    if (!fields.isEmpty()) text += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return QUrl(text, QUrl::StrictMode);
}

bool SendMail(const TMailMessage& message) {
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // When xdg-email is missing or StartProgram reports failure, the mailto: fallback runs with no
    // recipient.
    if (!xdgEmail.isEmpty() && TDesktopHandOver::StartProgram(xdgEmail, XdgEmailArguments(message))) return true;
    return TDesktopHandOver::OpenUrl(MailtoUrl(message));
}
