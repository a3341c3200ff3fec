/*
 * Draws the assistant characters as small frameless windows, each holding a painted portrait, a
 * title and a speech bubble. An Agent builds a character by name when Load finds that name in the
 * built-in table, and owns it from then on. A click on the window runs the character's click(),
 * which raises its Click signal, and Load has connected that to the Agent's own Click. A
 * character's window is a child of the owner widget, so it can go before the character does; the
 * guarded pointer to it turns null then.
 */
#include "platform/devices/Assistant.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace devices {

namespace {

struct Look
{
    QColor colour;
    QString title;
};

// The characters the program draws, by the names the main window loads.
const QHash<QString, Look> &looks()
{
    // Keys match by exact case: "merlin" is found, "Merlin" is not, though that is the title
    // shown.
    static const QHash<QString, Look> all{
        {u"merlin"_s, {QColor(70, 60, 150), u"Merlin"_s}},
        {u"Bonzi"_s, {QColor(120, 40, 140), u"Bonzi"_s}},
    };
    return all;
}

// Paints a disc 44 pixels wide, which leaves a 2-pixel margin in the 48-pixel square, and puts the
// first letter of the title on it: "Merlin" gives a white M.
QPixmap portrait(const Look &look)
{
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(look.colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 44, 44);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(24);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, look.title.left(1));
    return picture;
}

// The character's small window; a click anywhere on it is a click on the
// character.
class CharacterWindow : public QWidget
{
public:
    CharacterWindow(QWidget *owner, std::function<void()> clicked)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
        , m_clicked(std::move(clicked))
    {}

protected:
    // The labels inside leave a mouse press unhandled, so Qt passes it up to this window.
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && m_clicked) {
            m_clicked();
        }
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

AssistantCharacter::AssistantCharacter(const QString &name, QWidget *owner)
    : QObject(nullptr)
    , m_name(name)
{
    const Look look = looks().value(name);
    // The callback holds a bare pointer to the character, which is sound because the destructor
    // deletes the window along with it.
    auto *window = new CharacterWindow(owner, [this] { click(); });
    window->setObjectName(u"Assistant_"_s + name);
    auto *picture = new QLabel(window);
    picture->setPixmap(portrait(look));
    auto *title = new QLabel(look.title, window);
    m_bubble = new QLabel(window);
    m_bubble->setWordWrap(true);
    m_bubble->setMaximumWidth(240);
    m_bubble->setStyleSheet(u"background: #ffffe1; border: 1px solid #808080;"
                            u" border-radius: 6px; padding: 4px;"_s);
    m_bubble->hide();
    auto *side = new QVBoxLayout;
    side->addWidget(picture);
    side->addWidget(title, 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout(window);
    row->addLayout(side);
    row->addWidget(m_bubble);
    m_window = window;
}

AssistantCharacter::~AssistantCharacter()
{
    // Null if the owner widget has already deleted the window; the delete then does nothing.
    delete m_window.data();
}

void AssistantCharacter::Show()
{
    if (m_window) {
        m_window->show();
    }
}

void AssistantCharacter::Hide()
{
    if (m_window) {
        m_window->hide();
    }
}

bool AssistantCharacter::Visible() const
{
    return m_window && m_window->isVisible();
}

void AssistantCharacter::MoveTo(int x, int y)
{
    if (m_window) {
        m_window->move(x, y);
    }
}

void AssistantCharacter::Play(const QString &) {}

// An empty text hides the bubble but still counts as the last thing said. The window itself is not
// shown by this.
void AssistantCharacter::Speak(const QString &text)
{
    m_lastSpoken = text;
    m_bubble->setText(text);
    m_bubble->setVisible(!text.isEmpty());
    if (m_window) {
        m_window->adjustSize();
    }
}

void AssistantCharacter::Stop()
{
    m_bubble->hide();
    if (m_window) {
        m_window->adjustSize();
    }
}

void AssistantCharacter::click()
{
    emit Click(m_name);
}

Agent::Agent(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{}

// The characters have no QObject parent, so they are deleted here.
Agent::~Agent()
{
    qDeleteAll(m_characters);
}

AssistantCharacter &Agent::Load(const QString &characterId, const QString &fileName)
{
    if (!looks().contains(characterId)) {
        throw std::runtime_error("There is no assistant character " + characterId.toStdString()
                                 + " (" + fileName.toStdString() + ").");
    }
    // Loading a name again replaces its character, so references returned earlier for that name
    // are dead after this. The new one starts hidden, with nothing said.
    delete m_characters.take(characterId);
    auto *character = new AssistantCharacter(characterId, m_owner);
    connect(character, &AssistantCharacter::Click, this, &Agent::Click);
    m_characters.insert(characterId, character);
    return *character;
}

AssistantCharacter &Agent::Characters(const QString &characterId) const
{
    auto *character = m_characters.value(characterId);
    if (!character) {
        throw std::out_of_range("The assistant character " + characterId.toStdString()
                                + " is not loaded.");
    }
    return *character;
}

bool Agent::isLoaded(const QString &characterId) const
{
    return m_characters.contains(characterId);
}

} // namespace devices
