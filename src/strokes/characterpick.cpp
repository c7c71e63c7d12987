/*
 * Takes a character through lookup, reservation and recorder setup, in that order, so the recorder
 * is told of a character only once it is reserved. The chosen number is shared program-wide:
 * pick() sets it first, and each exit before the setup puts it back to 0. The label lookup at the
 * end reads that number instead of taking a parameter, and its failure does not undo the pick.
 */
#include "strokes/characterpick.h"

#include "common/charcodelist.h"
#include "platform/messages.h"
#include "strokes/strokeservice.h"
#include "webservice/recordset.h"
#include "webservice/webserviceclient.h"

namespace brivola {

std::optional<int> CharacterPick::radicalOf(const QString &radicalStrokes)
{
    // Only the part before the first dot is read: ".5" leaves an empty text, which is no number,
    // so it gives nothing, as "85" does for want of a dot.
    const qsizetype dot = radicalStrokes.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    bool ok = false;
    const int radical = radicalStrokes.left(dot).trimmed().toInt(&ok);
    return ok ? std::optional<int>(radical) : std::nullopt;
}

CharacterPick::Result CharacterPick::pick(std::int16_t number, RecorderFrontEnd &recorder)
{
    ChosenCharCode() = number;
    QString answer;
    Recordset rows;
    const ServiceOutcome outcome =
        m_service.request(QStringLiteral("SELECT * from chinese where nummer=") + QString::number(number), answer, &rows);
    if (!outcome.ok()) {
        WebServiceClient::report(outcome);
        ChosenCharCode() = 0;
        return Result::ServiceFailed;
    }
    // A row with an empty strokes field is still free to record.
    if (!rows.eof() && !rows.text(QStringLiteral("strokes")).isEmpty()) {
        Messages::show(QString::fromLatin1(CharacterPickTexts::AlreadyDone));
        ChosenCharCode() = 0;
        return Result::AlreadyDone;
    }
    // Only the program that holds the claim uploads the animation: the pick claims the character.
    bool idOk = false;
    // Without a row idOk stays false, so a missing character and an unreadable id end in the same
    // refusal below.
    const qint64 chineseid = rows.eof() ? 0 : rows.field(QStringLiteral("chineseid")).toLongLong(&idOk);
    if (!idOk) {
        Messages::show(QString::fromLatin1(CharacterPickTexts::Unknown));
        ChosenCharCode() = 0;
        return Result::NotReserved;
    }
    // The reservation goes by the row's chineseid, not by the character number used in the lookup.
    if (!StrokeService(m_service.transport()).reserve(chineseid, recorder.nickname(), recorder.claimantId())) {
        ChosenCharCode() = 0;
        return Result::NotReserved;
    }
    recorder.characterPicked(number);
    const QString picture = recorder.captureGlyph(QString(QChar(fromSigned16(number))) + QLatin1Char(' '));
    // A failed capture only leaves the pad without a new picture; the pick still succeeds.
    if (!picture.isEmpty())
        recorder.loadPadPicture(picture);
    recorder.enableStartStroke();
    LoadCharacterForAnimation(recorder);
    return Result::Picked;
}

void CharacterPick::LoadCharacterForAnimation(RecorderFrontEnd &recorder)
{
    const QString number = QString::number(ChosenCharCode());
    QString answer;
    Recordset rows;
    // The join yields a row only if the character has both a pinyin and a transl entry. Lacking
    // either, it comes back empty and the query on chinese alone takes over.
    ServiceOutcome outcome = m_service.request(
        QStringLiteral("SELECT  top 1 * from chinese,transl,pinyin where chinese.chineseid=pinyin.chineseid and "
                       "transl.chineseid=chinese.chineseid and chinese.nummer =") + number, answer, &rows);
    if (!outcome.ok() || rows.eof())
        outcome = m_service.request(QStringLiteral("SELECT  top 1 * from chinese where nummer =") + number, answer, &rows);
    if (!outcome.ok() || rows.eof())
        return;
    // The row may come from either query, so a label is set only when its column is present.
    if (rows.fieldIndex(QStringLiteral("transls")) >= 0)
        recorder.setTranslationLabel(QString::fromLatin1(CharacterPickTexts::TranslationPrefix) + rows.text(QStringLiteral("transls")));
    if (rows.fieldIndex(QStringLiteral("pinyin")) >= 0)
        recorder.setPinyinLabel(QString::fromLatin1(CharacterPickTexts::PinyinPrefix) + rows.text(QStringLiteral("pinyin")));
    if (const auto radical = radicalOf(rows.text(QStringLiteral("kinesisktradikal"))))
        recorder.showRadicalForms(*radical);
}

} // namespace brivola
