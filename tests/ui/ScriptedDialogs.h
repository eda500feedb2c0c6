#pragma once

#include "ui/DialogSeam.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Answers the window's dialogs from a script and records what was asked. A single-button box is answered with its
// button when nothing is scripted; any other unscripted dialog fails the test and is answered with Cancel.
class TScriptedDialogs : public IDialogSeam
{
public:
    struct Message
    {
        QString text;
        TMsgDlgType kind;
        TMsgDlgButtons buttons;
        TMsgDlgBtn defaultButton;
        int depthWhileOpen;
    };
    struct FileRequest
    {
        QString caption;
        QString folder;
        QStringList filters;
        QString selected;
        bool save;
    };

    explicit TScriptedDialogs(TDialogDepth& depth) : IDialogSeam(depth) {}

    QList<Message> messages;
    std::deque<TModalResult> answers;
    // Each handler is given the next dialog run modally (it may fill its controls) and returns its result code.
    std::deque<std::function<int(QDialog&)>> dialogHandlers;
    QStringList dialogNames;
    // Paths the next file or folder choosers return (empty text: cancelled).
    std::deque<QString> fileAnswers;
    QList<FileRequest> fileRequests;

    // The texts of the messages shown so far, in order.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message& message : messages)
            texts << message.text;
        return texts;
    }

protected:
    TModalResult doMessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                              TMsgDlgBtn defaultButton) override
    {
        messages.append({text, kind, buttons, defaultButton, depth().value()});
        if (!answers.empty()) {
            const TModalResult answer = answers.front();
            answers.pop_front();
            return answer;
        }
        switch (buttons) {
        case mbOK:
            return mrOk;
        case mbClose:
            return mrClose;
        case mbYes:
            return mrYes;
        case mbNo:
            return mrNo;
        case mbCancel:
            return mrCancel;
        default:
            ADD_FAILURE() << "unscripted question: " << text.toStdString();
            return mrCancel;
        }
    }

    int doExecDialog(QDialog& dialog) override
    {
        dialogNames << dialog.objectName();
        if (dialogHandlers.empty()) {
            ADD_FAILURE() << "unscripted dialog: " << dialog.objectName().toStdString();
            return QDialog::Rejected;
        }
        auto handler = std::move(dialogHandlers.front());
        dialogHandlers.pop_front();
        return handler(dialog);
    }

    QString doChooseFile(FileChoice choice, const QString& caption, const QString& folder, const QStringList& filters,
                         const QString& selected) override
    {
        fileRequests.append({caption, folder, filters, selected, choice == FileChoice::Save});
        return nextFileAnswer();
    }

    QString doChooseDirectory(const QString& caption, const QString& folder) override
    {
        fileRequests.append({caption, folder, {}, {}, false});
        return nextFileAnswer();
    }

private:
    QString nextFileAnswer()
    {
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "unscripted file chooser";
            return QString();
        }
        QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};
