/*
 * Builds the non-modal About dialog: a cream panel with the painted product icon and a grid of
 * captions, version, notice and contact lines, plus an OK button that closes it. The constructor
 * records itself in the global AboutBox pointer, and the pointer is cleared when the dialog is
 * destroyed. The fixed size is computed from the layout at construction and again on each show.
 * The dialog is centred on the primary screen.
 */
#include "shell/AboutBox.h"

#include "shell/Artwork.h"
#include "shell/ProductIdentity.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace fb::shell {

// Set by each TAboutBox constructor and reset to null when that dialog is destroyed; null before
// one exists.
TAboutBox* AboutBox = nullptr;

namespace {

// Starts from the label's own font and only adds bold, so captions keep the application's font
// family and size.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setModal(false);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette cream = panel->palette();
    cream.setColor(QPalette::Window, QColor(0xff, 0xfb, 0xf0));
    cream.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(cream);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(productPicture(48));
    Label1 = new QLabel(QStringLiteral("Furrowbook"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    LabelVersion = new QLabel(QString::fromLatin1(ProductIdentity::Version), panel);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    Label3 =
        new QLabel(QStringLiteral("Copyright \u00a9 Dorvik Software. All rights reserved."), panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label4 = new QLabel(QStringLiteral("Furrowbook support"), panel);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(QStringLiteral("www.dorvik.example"), panel);
    Label5->setObjectName(QStringLiteral("Label5"));

    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("Product Name"), panel), 0, 0);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(caption(QStringLiteral("Version"), panel), 1, 0);
    grid->addWidget(LabelVersion, 1, 1);
    // The notice spans both columns and word-wraps, so its height depends on the width.
    grid->addWidget(Label3, 2, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("Contact"), panel), 3, 0);
    grid->addWidget(Label4, 3, 1);
    grid->addWidget(Label5, 4, 1);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(ProgramIcon, 0, Qt::AlignTop);
    panelLayout->addLayout(grid, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);

    fitToContents();
    // Without a primary screen the dialog is left where the window system places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    AboutBox = this;
    connect(this, &QObject::destroyed, [] { AboutBox = nullptr; });
}

void TAboutBox::fitToContents()
{
    // At least the given 292 by 212, and wide enough for each line whole: in the window
    // system's font the contact lines need more than that.
    QLayout* lines = layout();
    // For example, a layout hint of 340 pixels gives a width of 340, and a hint of 250 gives the
    // minimum 292. The height follows the chosen width, because the wrapped notice grows taller as
    // it narrows.
    const int width = std::max(292, lines->sizeHint().width());
    const int height = std::max(212, lines->hasHeightForWidth() ? lines->totalHeightForWidth(width)
                                                                : lines->sizeHint().height());
    setFixedSize(width, height);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    fitToContents(); // the font may have changed since
    QDialog::showEvent(event);
}

void TAboutBox::OKButtonClick()
{
    close();
}

} // namespace fb::shell
