#pragma once

#include "seams/seams.h"

#include <QCoreApplication>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace corvane::app::testing {

// Records every message and answers questions and file dialogs from a script.
class ScriptedMessages : public MessageBoxes {
  public:
    void inform(QWidget*, const QString& text, const QString& details = {}) override {
        shown.append(text);
        last_details = details;
        if (on_inform)
            on_inform(text);
    }
    Answer ask(QWidget*, const QString& text) override {
        asked.append(text);
        if (answers.empty())
            return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QStringList shown;
    QStringList asked;
    QString last_details;
    std::deque<Answer> answers;
    std::function<void(const QString&)> on_inform; // runs while the message shows
};

class ScriptedFiles : public FileDialogs {
  public:
    std::optional<QString> open_file(QWidget*, const QString& initial_name, const QString& filter,
                                     const QString& folder) override {
        last_initial_name = initial_name;
        last_filter = filter;
        last_folder = folder;
        ++calls;
        if (choices.empty())
            return std::nullopt;
        // The answer is taken out of its optional before the deque lets go of it: GCC 12
        // misreads a copy of the whole optional<QString> as a read of uninitialised memory.
        const bool cancelled = !choices.front().has_value();
        QString chosen = cancelled ? QString() : std::move(*choices.front());
        choices.pop_front();
        if (cancelled)
            return std::nullopt;
        return chosen;
    }
    std::optional<QString> save_file(QWidget*, const QString& initial_name,
                                     const QString& filter) override {
        last_save_name = initial_name;
        last_save_filter = filter;
        ++save_calls;
        if (save_choices.empty())
            return std::nullopt;
        QString chosen = save_choices.front();
        save_choices.pop_front();
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    }
    std::deque<std::optional<QString>> choices; // nullopt: the user cancels
    QString last_initial_name, last_filter, last_folder;
    int calls = 0;
    std::deque<QString> save_choices; // an empty path: the user cancels
    QString last_save_name, last_save_filter;
    int save_calls = 0;
};

class ScriptedShell : public ShellOpener {
  public:
    bool open_url(const QString& address) override {
        opened.append(address);
        return true;
    }
    QStringList opened;
};

class ScriptedClock : public Clock {
  public:
    double seconds() override { return now; }
    double now = 1000;
};

class CountingPump : public EventPump {
  public:
    void pump() override {
        ++count;
        QCoreApplication::processEvents();
    }
    int count = 0;
};

// Mounted devices as a test lays them out, and the user's pick among them.
class ScriptedDevices : public DeviceFolders {
  public:
    QStringList garmin_folders() override { return folders; }
    std::optional<QString> choose(QWidget*, const QStringList& offered) override {
        this->offered = offered;
        if (while_choosing)
            while_choosing();
        if (pick < 0 || pick >= offered.size())
            return std::nullopt;
        return offered.at(pick);
    }
    QStringList folders;
    QStringList offered;                  // what the last choice showed
    int pick = 0;                         // the entry picked; -1: the user cancels
    std::function<void()> while_choosing; // what happens while the choice is shown
};

struct ScriptedSeams {
    ScriptedMessages messages;
    ScriptedFiles files;
    ScriptedShell shell;
    ScriptedClock clock;
    CountingPump events;
    ScriptedDevices devices;
    Seams seams() { return {messages, files, shell, clock, events, devices}; }
};

} // namespace corvane::app::testing
