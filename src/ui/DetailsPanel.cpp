#include "ui/DetailsPanel.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "ui/ViewImages.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The narrowest the panel gets beside the list: the label column, a readable stretch of value and the buttons.
constexpr int MinimumPanelWidth = 340;
constexpr int LabelWidth = 100;

// The most lines an open value takes before the rest is cut.
constexpr int MaxValueLines = 3;

// `text` laid out in lines of at most `width` pixels, at most `maxLines` of them: a line ends after its last space
// when there is one in its second half, else where the width ends (an address or a key has no spaces to wait for);
// the last line is cut with an ellipsis when text remains.
QString fitLines(const QString& text, const QFontMetrics& metrics, int width, int maxLines)
{
    if (width <= 0)
        return QString();
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        if (lines.size() == maxLines - 1 || metrics.horizontalAdvance(rest) <= width) {
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // The longest start of the rest that fits, found by halving.
        qsizetype low = 1;
        qsizetype high = rest.size();
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (metrics.horizontalAdvance(rest.left(middle)) <= width)
                low = middle;
            else
                high = middle - 1;
        }
        qsizetype cut = low;
        for (qsizetype i = low; i > low / 2; --i) {
            if (rest.at(i - 1).isSpace()) {
                cut = i;
                break;
            }
        }
        lines << rest.left(cut);
        rest = rest.mid(cut);
    }
    return lines.join(QLatin1Char('\n'));
}

// A value that takes only the width it is given. An open value runs over up to MaxValueLines lines, what still
// does not fit is cut with an ellipsis, and the whole value stays in the tool tip. A secret (its mask, or the value
// while revealed) keeps to one line and never goes into a tool tip.
class TValueLabel : public QLabel
{
public:
    TValueLabel(const QString& text, bool secret, QWidget* parent) : QLabel(parent), FSecret(secret)
    {
        setObjectName(QStringLiteral("lblValue"));
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setFullText(text);
    }

    void setFullText(const QString& text)
    {
        FFull = text;
        setToolTip(FSecret ? QString() : text);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit() { setText(fitLines(FFull, fontMetrics(), contentsRect().width(), FSecret ? 1 : MaxValueLines)); }

    QString FFull;
    bool FSecret;
};

} // namespace

TDetailsPanel::TDetailsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlDetails"));
    setMinimumWidth(MinimumPanelWidth);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    imgHeader = new QLabel(this);
    imgHeader->setObjectName(QStringLiteral("imgHeader"));
    imgHeader->setFixedSize(32, 32);
    header->addWidget(imgHeader, 0, Qt::AlignTop);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText); // an "&" in a name is shown as such
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblTitle->setFont(bold);
    // A long name must not widen the panel: it is cut to the width the panel has.
    lblTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblType = new QLabel(this);
    lblType->setObjectName(QStringLiteral("lblType"));
    lblType->setTextFormat(Qt::PlainText);
    titles->addWidget(lblTitle);
    titles->addWidget(lblType);
    header->addLayout(titles, 1);
    btnFavorite = new QToolButton(this);
    btnFavorite->setObjectName(QStringLiteral("btnFavorite"));
    btnFavorite->setText(LwTr("Favorite"));
    btnFavorite->setCheckable(true);
    btnFavorite->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(btnFavorite, &QToolButton::clicked, this, &TDetailsPanel::favoriteClicked);
    header->addWidget(btnFavorite, 0, Qt::AlignTop);
    layout->addLayout(header);
    // The pop-ups of the entry's TANs and custom fields, on a line of their own below the title so that a long
    // title keeps its room; the view enables them by its rules.
    auto* popups = new QHBoxLayout;
    popups->addStretch(1);
    btnTANs = new QToolButton(this);
    btnTANs->setObjectName(QStringLiteral("btnTANs"));
    btnTANs->setText(LwTr("TANs"));
    connect(btnTANs, &QToolButton::clicked, this, &TDetailsPanel::tansClicked);
    popups->addWidget(btnTANs);
    btnFields = new QToolButton(this);
    btnFields->setObjectName(QStringLiteral("btnFields"));
    btnFields->setText(LwTr("Custom fields"));
    connect(btnFields, &QToolButton::clicked, this, &TDetailsPanel::fieldsClicked);
    popups->addWidget(btnFields);
    layout->addLayout(popups);

    memComments = new QPlainTextEdit(this);
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setReadOnly(true);
    layout->addWidget(memComments, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FRowsHost = new QWidget(scroll);
    FRowsLayout = new QVBoxLayout(FRowsHost);
    FRowsLayout->setContentsMargins(0, 0, 0, 0);
    FRowsLayout->addStretch(1);
    scroll->setWidget(FRowsHost);
    layout->addWidget(scroll, 1);
    ShowContent({});
}

QWidget* TDetailsPanel::makeRow(int index)
{
    const TDetailRow& row = FContent.Rows[index];
    auto* host = new QWidget(FRowsHost);
    host->setObjectName(QStringLiteral("rowDetail%1").arg(index));
    auto* line = new QHBoxLayout(host);
    line->setContentsMargins(0, 2, 0, 2);
    host->setMinimumHeight(44);
    auto* label = new QLabel(row.Label, host);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(LabelWidth);
    label->setAlignment(Qt::AlignLeft | (row.Kind == 7 ? Qt::AlignTop : Qt::AlignVCenter));
    line->addWidget(label);
    if (row.Kind == 7) {
        auto* memo = new QPlainTextEdit(row.Value, host);
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setFixedHeight(160);
        line->addWidget(memo, 1);
        return host;
    }
    auto* value = new TValueLabel(row.Value, row.Kind == 2, host);
    line->addWidget(value, 1);
    if (row.Kind == 0)
        return host;
    auto* copy = new QToolButton(host);
    copy->setObjectName(QStringLiteral("btnCopy"));
    copy->setText(LwTr("Copy"));
    copy->setToolTip(LwTr("Copy to Clipboard"));
    connect(copy, &QToolButton::clicked, this, [this, index] {
        if (!OnCopy || index >= FContent.Rows.size())
            return;
        const TDetailRow& r = FContent.Rows[index];
        QString real = r.realValue();
        OnCopy(real, r.Kind == 2);
        WipeString(real);
    });
    line->addWidget(copy);
    if (row.Kind == 2) {
        auto* reveal = new QToolButton(host);
        reveal->setObjectName(QStringLiteral("btnReveal"));
        reveal->setText(LwTr("Reveal"));
        connect(reveal, &QToolButton::pressed, this, [this, index, value] {
            if (index < FContent.Rows.size()) {
                QString real = FContent.Rows[index].realValue();
                value->setFullText(real);
                WipeString(real);
            }
        });
        connect(reveal, &QToolButton::released, this, [this, index, value] {
            if (index < FContent.Rows.size())
                value->setFullText(FContent.Rows[index].Value);
            if (OnRevealed)
                OnRevealed();
        });
        line->addWidget(reveal);
    } else if (row.Kind == 3) {
        auto* open = new QToolButton(host);
        open->setObjectName(QStringLiteral("btnOpenURL"));
        open->setText(LwTr("Open URL"));
        connect(open, &QToolButton::clicked, this, [this, index] {
            if (OnOpenURL && index < FContent.Rows.size())
                OnOpenURL(FContent.Rows[index].Value);
        });
        line->addWidget(open);
    }
    return host;
}

void TDetailsPanel::ShowContent(TDetailsContent content)
{
    while (FRowsLayout->count() > 1) {
        QLayoutItem* item = FRowsLayout->takeAt(0);
        // A row's own button may be what asked for new content: its row goes once the click has been handled.
        QWidget* row = item->widget();
        row->hide();
        row->setObjectName(QString());
        row->deleteLater();
        delete item;
    }
    memComments->clear();
    memComments->hide();
    FContent = std::move(content);
    lblTitle->setText(FContent.Title);
    lblType->setText(FContent.TypeLine);
    if (FImages)
        imgHeader->setPixmap(FImages->Icon(FContent.Image).pixmap(imgHeader->size()));
    btnFavorite->setVisible(FContent.ShowFavorite);
    btnTANs->setVisible(FContent.ShowFavorite);
    btnFields->setVisible(FContent.ShowFavorite);
    btnFavorite->setChecked(FContent.Favorite);
    // A pressed button alone is hard to tell from a raised one: a favourite also shows the favourites' star.
    btnFavorite->setIcon(FContent.Favorite && FImages ? FImages->Icon(ImageFavorites) : QIcon());
    if (FContent.ShowMemo) {
        memComments->setPlainText(FContent.MemoText);
        memComments->show();
    }
    for (int i = 0; i < FContent.Rows.size(); ++i)
        FRowsLayout->insertWidget(i, makeRow(i));
}
