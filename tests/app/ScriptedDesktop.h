// A stand-in for the desktop interface: it answers confirmation boxes and file dialogs
// from queues set up by the test, records every box shown, and keeps its data home in
// a temporary folder. onNotice lets a test look at the game at the moment a notice
// box would be up.
#pragma once

#include "Desktop.h"
#include "PrintQString.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>

class ScriptedDesktop : public Desktop {
public:
    std::deque<ConfirmResult> confirmAnswers; // an empty queue answers Closed
    // File dialog answers: a path, or an empty string for Cancel; an empty queue cancels.
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;

    QStringList confirms, notices, errors, urls;
    std::vector<FileDialogRequest> openRequests, saveRequests;
    std::function<void(const QString&)> onNotice;
    QTemporaryDir home;

    ConfirmResult confirm(const QString& message) override {
        confirms << message;
        if (confirmAnswers.empty())
            return ConfirmResult::Closed;
        const ConfirmResult answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    void notice(const QString& message) override {
        notices << message;
        if (onNotice)
            onNotice(message);
    }
    void errorBox(const QString& text) override { errors << text; }
    std::optional<QString> openFileName(const FileDialogRequest& request) override {
        openRequests.push_back(request);
        return next(openAnswers);
    }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override {
        saveRequests.push_back(request);
        return next(saveAnswers);
    }
    void openUrl(const QString& address) override { urls << address; }
    QByteArray dataHome() override { return QFile::encodeName(home.path()); }

private:
    static std::optional<QString> next(std::deque<QString>& answers) {
        if (answers.empty())
            return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    }
};
