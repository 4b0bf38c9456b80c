#pragma once

#include <QString>

// Files handed to the mail program live in a folder of their own (mode 0700, made on first use below the
// temporary folder), under the name the recipient sees. The mail program may read them after the hand-over
// returned, so they stay until the program ends; RemoveMailAttachments removes the folder then.

// The path for an attachment of that name (characters a file name cannot hold become "_"); an existing file
// of that name is replaced. Empty, after a message, when the folder cannot be made.
QString MailAttachmentPath(const QString& name);
// The folder of this run; empty before the first attachment.
QString MailAttachmentFolder();
void RemoveMailAttachments();
