/*
 * Checks the document name that informeImpreso::nombreDocumento builds from a kind and an
 * Identidad, using a table of rows and one slot that runs once per row. A row may state the exact
 * name expected; with or without it, the slot then takes the name apart from both ends, kind and
 * number at the front, date and year at the back. What remains must split into a start of the
 * title followed by a start of the person, each ending on a whole word.
 */
#include "impresos/common/informeImpreso.h"

#include <QTest>

using namespace Qt::StringLiterals;
using informeImpreso::Identidad;

class TestNombreDocumento : public QObject
{
    Q_OBJECT

private slots:
    void nombre_data();
    void nombre();
};

namespace {

const QString TituloLargo = u"EDIFICIO PLURIFAMILIAR DE VIVIENDAS, LOCALES Y GARAJES EN LA CALLE DEL DOCTOR FLEMING "
                            "NÚMERO OCHO DE LA VILLA DE MADRID, ESPAÑA"_s;
const QString Cooperativa = u"Sociedad Cooperativa de Viviendas de Protección Oficial Nuestra Señora de la Asunción "
                            "del Valle de Arriba y Alrededores"_s;

// A start of texto that ends with one of its whole words (or nothing at all).
bool hastaUnaPalabra(const QString& parte, const QString& texto)
{
    // The added blank lets the full text count as its own start and stops a match inside a word:
    // "NAV" fails against "NAVE INDUSTRIAL", "NAVE" passes. The second form accepts a cut that
    // dropped its comma, as "EN EL" from "EN EL, POLÍGONO".
    return parte.isEmpty() || (texto + u' ').startsWith(parte + u' ') || (texto + u' ').startsWith(parte + u", "_s);
}

} // namespace

void TestNombreDocumento::nombre_data()
{
    // Qt Test pairs this slot with nombre() by the _data suffix; QFETCH looks columns up by name
    // and type, and every row must stream its values in this order.
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("persona");
    QTest::addColumn<QString>("ejercicio");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("esperado"); // empty: only the rules below are checked

    QTest::newRow("everything fits")
        << u"Presentación de documentos"_s << u"2024-0502"_s << u"EDIFICIO DE 8 VIVIENDAS"_s << QString() << QString()
        << u"8 de mayo de 2024"_s
        << u"Presentación de documentos 2024-0502 EDIFICIO DE 8 VIVIENDAS 8 de mayo de 2024"_s;
    QTest::newRow("a long title cut after a word, the date whole")
        << u"Presentación de documentos"_s << u"2024-0502"_s << TituloLargo << QString() << QString()
        << u"8 de mayo de 2024"_s
        << u"Presentación de documentos 2024-0502 EDIFICIO PLURIFAMILIAR DE VIVIENDAS, LOCALES Y GARAJES EN LA CALLE "
           "DEL DOCTOR FLEMING NÚMERO 8 de mayo de 2024"_s;
    QTest::newRow("a cut after a comma leaves no comma")
        << u"Factura de honorarios profesionales"_s << u"2025/17"_s
        << u"REFORMA Y AMPLIACIÓN DE NAVE INDUSTRIAL PARA ALMACÉN DE PRODUCTOS AGRÍCOLAS EN EL, POLÍGONO INDUSTRIAL "
           "DE LA ESTACIÓN, PARCELAS 12"_s
        << QString() << QString() << u"12 de marzo de 2008"_s
        << u"Factura de honorarios profesionales 2025/17 REFORMA Y AMPLIACIÓN DE NAVE INDUSTRIAL PARA ALMACÉN DE "
           "PRODUCTOS AGRÍCOLAS EN EL 12 de marzo de 2008"_s;
    QTest::newRow("a long person cut after a word, the year and date whole")
        << u"Certificado de retenciones (ajeno)"_s << QString() << QString() << Cooperativa << u"2025"_s
        << u"1 de enero de 2026"_s
        << u"Certificado de retenciones (ajeno) Sociedad Cooperativa de Viviendas de Protección Oficial Nuestra "
           "Señora de la Asunción del 2025 1 de enero de 2026"_s;
    // 200 letters without a blank offer no word end to cut at, so the title goes entirely.
    QTest::newRow("a title of one word past the room is left out")
        << u"Presentación de documentos"_s << u"2024-0502"_s << QString(200, u'X') << QString() << QString()
        << u"8 de mayo de 2024"_s << u"Presentación de documentos 2024-0502 8 de mayo de 2024"_s;
    QTest::newRow("the person keeps its room before the title")
        << u"Certificado"_s << u"7"_s << TituloLargo << u"Ana Pérez Gil"_s << u"2025"_s << u"1 de enero de 2026"_s
        << QString();
    // A line break inside a part turns into a blank instead of vanishing, hence "2024- 0502".
    QTest::newRow("lines and runs of blanks made one blank")
        << u"Comunicado"_s << u" 2024-\n0502 "_s << u"NAVE\r\n  INDUSTRIAL"_s << QString() << QString()
        << u"8 de\tmayo de 2024"_s << u"Comunicado 2024- 0502 NAVE INDUSTRIAL 8 de mayo de 2024"_s;
    QTest::newRow("blank parts left out") << u"Certificado"_s << u"  "_s << QString() << QString() << QString()
                                          << u"3 de marzo de 2020"_s << u"Certificado 3 de marzo de 2020"_s;
    QTest::newRow("a date long enough to leave no room for the title")
        << u"Presentación de documentos"_s << u"2024-0502"_s << TituloLargo << QString() << QString()
        << u"a ocho de mayo del año dos mil veinticuatro, en la villa de Madrid, ante el colegio profesional "
           "de su demarcación"_s
        << QString();
}

// The proposed name holds the kind, the number, the year and the date whole, and the title and the
// person cut only after a whole word, within its length.
void TestNombreDocumento::nombre()
{
    QFETCH(QString, clase);
    QFETCH(QString, numero);
    QFETCH(QString, titulo);
    QFETCH(QString, persona);
    QFETCH(QString, ejercicio);
    QFETCH(QString, fecha);
    QFETCH(QString, esperado);
    Identidad identidad;
    identidad.numero = numero;
    identidad.titulo = titulo;
    identidad.persona = persona;
    identidad.ejercicio = ejercicio;
    identidad.fecha = fecha;
    const QString nombre = informeImpreso::nombreDocumento(clase, identidad);
    // Rows without an exact name rest on the checks that follow, which run for the others too.
    if (!esperado.isEmpty())
        QCOMPARE(nombre, esperado);

    QVERIFY(nombre.size() <= informeImpreso::LongitudNombreDocumento);
    QVERIFY2(nombre.startsWith(clase.simplified()), qPrintable(nombre));
    const QString fechaEntera = fecha.simplified();
    QVERIFY2(nombre.endsWith(fechaEntera), qPrintable(nombre));
    // The raw length of the kind is removed here, so rows must give it without surplus blanks. The
    // date has to go before the year is looked for, because the year stands just in front of it.
    QString resto = nombre.mid(clase.size()).chopped(fechaEntera.size()).trimmed();
    // A blank number simplifies to empty text, which matches and removes nothing.
    for (const QString& entera : {numero.simplified()}) {
        QVERIFY2(resto.startsWith(entera), qPrintable(nombre));
        resto = resto.mid(entera.size()).trimmed();
    }
    if (!ejercicio.isEmpty()) {
        QVERIFY2(resto.endsWith(ejercicio), qPrintable(nombre));
        resto = resto.chopped(ejercicio.size()).trimmed();
    }
    // What is left is the cut title, then the cut person.
    const QString tituloEntero = titulo.simplified();
    const QString personaEntera = persona.simplified();
    QString cortado;
    // Splits are tried from the left, so the first one accepted gives the title the least and the
    // person the most. For "NAVE Ana" with title "NAVE" and person "Ana", the split at 4 is
    // accepted.
    for (qsizetype corte = 0; corte <= resto.size(); ++corte) {
        const QString delTitulo = resto.left(corte).trimmed();
        const QString dePersona = resto.mid(corte).trimmed();
        if (hastaUnaPalabra(delTitulo, tituloEntero) && hastaUnaPalabra(dePersona, personaEntera)
            && (corte == 0 || corte == resto.size() || resto.at(corte) == u' ')) {
            cortado = dePersona;
            break;
        }
        // Fails only at the last position, once no split has fitted; an empty rest is accepted at
        // 0.
        QVERIFY2(corte < resto.size(), qPrintable(u"Cut inside a word: "_s + nombre));
    }
    // A person that fits is never cut for the title.
    if (!personaEntera.isEmpty() && personaEntera.size() < 60)
        QCOMPARE(cortado, personaEntera);
}

// The test handles only strings, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestNombreDocumento)
#include "tst_nombreDocumento.moc"
