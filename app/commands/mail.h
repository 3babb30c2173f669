#pragma once
// Mail handed to the user's mail program: xdg-email with subject, body and attachments,
// or, without xdg-email, a mailto: URL (which cannot carry attachments).

#include <QString>
#include <QStringList>
#include <QUrl>

struct TMailMessage {
    QString Subject;
    QString Body;
    QStringList Attachments;  // full paths
};

QStringList XdgEmailArguments(const TMailMessage& message);
// Subject and body percent-encoded: they come from tag values and file names.
QUrl MailtoUrl(const TMailMessage& message, const QString& recipient = {});

// Opens the compose window of the user's mail program; false when nothing could start.
bool SendMail(const TMailMessage& message);
