/*
 * Adds a replacement field to the shared search dialog and acts on each match it reports: it asks
 * the user, swaps the selected match for the new text and moves the search start past it. Enter in
 * the search field leads to the replacement field, and Enter there starts the search.
 */
#include "contracts/frmEditor_Reemplazar.h"

#include "base/procedimiento.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

frmEditor_Reemplazar::frmEditor_Reemplazar(QTextEdit* documento)
    : DialogoBusqueda(documento, QStringLiteral("frmEditor_Reemplazar"), QStringLiteral("Reemplazar"),
                      QStringLiteral("Cambia"), QStringLiteral("&Reemplazar"))
    , Cambia(m_primero)
{
    Label2 = new QLabel(QStringLiteral("Reemplazar con"), fra_1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2 = new QLineEdit(fra_1);
    Text2->setObjectName(QStringLiteral("Text2"));
    m_rejilla->addWidget(Label2, 1, 0);
    m_rejilla->addWidget(Text2, 1, 1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, chk_Coincidir);
    Text2->installEventFilter(this);
    colocar();
}

frmEditor_Reemplazar::~frmEditor_Reemplazar() = default;

QString frmEditor_Reemplazar::textoDondeBuscar()
{
    return m_documento ? m_documento->toPlainText() : QString();
}

void frmEditor_Reemplazar::trasCoincidencia(qsizetype posicion, qsizetype longitud)
{
    // The document is tested after the question, since its state once the user has answered is
    // what counts.
    if (!procedimiento::pregunta(QStringLiteral("¿Desea realizar el cambio?"), this) || !m_documento)
        return;
    // A document being saved changes not.
    if (m_documento->isReadOnly())
        return;
    QTextEdit* documento = m_documento;
    QTextCursor seleccion = documento->textCursor();
    // The replacement takes the format of the first replaced character.
    QTextCursor inicio(documento->document());
    // A cursor's charFormat is that of the character before it, hence the step of one: for a match
    // at 10, position 11 gives the format of character 10.
    inicio.setPosition(int(posicion + (longitud > 0 ? 1 : 0)));
    seleccion.insertText(Text2->text(), inicio.charFormat());
    // The edited cursor is a copy, so it is handed back. Five characters put in at 10 make the
    // next search start at 15.
    documento->setTextCursor(seleccion);
    // The next search starts after the replacement, never inside it.
    continuarBusquedaEn(posicion + Text2->text().size());
}

void frmEditor_Reemplazar::intro_Text1()
{
    Text2->setFocus();
}

bool frmEditor_Reemplazar::eventFilter(QObject* vigilado, QEvent* evento)
{
    if (vigilado == Text2 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pulsar(Cambia);
            // Enter is used up here and goes no further.
            return true;
        }
    }
    return DialogoBusqueda::eventFilter(vigilado, evento);
}
