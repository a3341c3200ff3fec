// The assistant characters of the main window: a small notifier of our own per
// character (its name, a picture and a speech bubble with what it would say).
// Animation names are accepted and have no effect.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QWidget;

namespace devices {

class AssistantCharacter : public QObject
{
    Q_OBJECT
public:
    AssistantCharacter(const QString &name, QWidget *owner);
    ~AssistantCharacter() override;

    QString Name() const { return m_name; }
    void Show();
    void Hide();
    bool Visible() const;
    void MoveTo(int x, int y);
    // Plays nothing: the characters have no animations.
    void Play(const QString &animation);
    // Shows the text in the bubble (and keeps it as the last thing said).
    void Speak(const QString &text);
    QString LastSpoken() const { return m_lastSpoken; }
    // Stops what the character is doing: the bubble goes.
    void Stop();
    // Idle animations: accepted and kept, with no effect.
    bool IdleOn() const { return m_idleOn; }
    void setIdleOn(bool on) { m_idleOn = on; }
    // Raised when the user clicks the character, as the control's click event.
    void click();

signals:
    void Click(const QString &CharacterID);

private:
    QString m_name;
    QString m_lastSpoken;
    bool m_idleOn = false;
    QPointer<QWidget> m_window;
    QLabel *m_bubble = nullptr;
};

// The assistant control: the characters loaded into it, by name.
class Agent : public QObject
{
    Q_OBJECT
public:
    explicit Agent(QWidget *owner);
    ~Agent() override;

    // Loads a character under its name. The characters are drawn by the
    // program; the file name is kept for the caller's messages only. Throws
    // std::runtime_error for a name the program has no character for.
    AssistantCharacter &Load(const QString &characterId, const QString &fileName);
    // The loaded character of that name (exact case); throws std::out_of_range.
    AssistantCharacter &Characters(const QString &characterId) const;
    bool isLoaded(const QString &characterId) const;

signals:
    // A click on any of the characters, carrying its name.
    void Click(const QString &CharacterID);

private:
    QPointer<QWidget> m_owner;
    QHash<QString, AssistantCharacter *> m_characters;
};

} // namespace devices
