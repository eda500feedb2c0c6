/*
 * Implements the clipboard service on Qt's application clipboard. Each method looks the clipboard
 * up afresh and does nothing, or returns an empty text, when the application has none. setText
 * replaces the whole clipboard content with one new MIME object.
 */
#include "platform/ClipboardService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const char* ClipboardService::passwordManagerHintType()
{
    return "x-kde-passwordManagerHint";
}

QByteArray ClipboardService::passwordManagerHintValue()
{
    return QByteArrayLiteral("secret");
}

void ClipboardService::setText(const QString& text, bool secret)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData; // the clipboard takes ownership
    data->setText(text);
    // The hint travels as an extra MIME entry beside the plain text, so a paste still yields the
    // text itself. Texts that are not secret carry no such entry.
    if (secret)
        data->setData(QString::fromLatin1(passwordManagerHintType()), passwordManagerHintValue());
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

QString ClipboardService::text() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
}

void ClipboardService::clear()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
}
