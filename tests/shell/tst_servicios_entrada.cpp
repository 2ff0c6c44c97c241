/*
 * Checks the functions that filter, validate and look up what a user enters: key filters, NIF
 * letter, CIF, dates, and searches in lists and combos. Nearly all the tests are tables in which a
 * row gives the input and the expected result. The validation tests queue the warning they expect
 * before the call and compare it afterwards, and the box tests act on real widgets with keys,
 * clipboard or drops. Rows with two mistakes in one input fix the order in which the checks are
 * made.
 */
#include "tests/shell/tst_servicios.h"

using namespace pruebasServicios;

// Key filters.

void TestServicios::filtroCodigos_data()
{
    // The flags say whether minus signs and commas are allowed. The last column is what the filter
    // must return.
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<bool>("negativos");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("resultado");

    // A code that passes comes back unchanged and a refused one becomes 0: 'A' is 65 for the
    // letters filter and 0 for the digits filter. Qt Test copies the row name, so the temporary
    // text may go after the call.
    const auto fila = [](const QByteArray& caso, Filtro filtro, bool negativos, bool decimales, int codigo, bool pasa) {
        QTest::newRow(caso.constData()) << filtro << negativos << decimales << codigo << (pasa ? codigo : 0);
    };
    // Both filters get the same 22 cases; the name's prefix keeps the 44 rows apart in the test
    // output.
    for (const Filtro filtro : {Filtro::Numeros, Filtro::LetrasNumeros}) {
        const bool letras = filtro == Filtro::LetrasNumeros;
        const auto nombre = [letras](const char* caso) {
            return QByteArray(letras ? "letters and digits: " : "digits: ") + caso;
        };
        fila(nombre("backspace with no flag"), filtro, false, false, 8, true);
        fila(nombre("backspace with both flags"), filtro, true, true, 8, true);
        fila(nombre("digit 0"), filtro, false, false, '0', true);
        fila(nombre("digit 9"), filtro, false, false, '9', true);
        // Letters are the one point where the filters differ, so these four rows expect the value
        // of letras.
        fila(nombre("capital A"), filtro, false, false, 'A', letras);
        fila(nombre("capital Z"), filtro, false, false, 'Z', letras);
        fila(nombre("small a"), filtro, false, false, 'a', letras);
        fila(nombre("small z"), filtro, false, false, 'z', letras);
        // Letters beyond the plain alphabet are refused even by the letters filter, and with both
        // flags set, so that no flag can be taken for the reason.
        fila(nombre("small n tilde"), filtro, true, true, 0xF1, false);
        fila(nombre("capital N tilde"), filtro, true, true, 0xD1, false);
        fila(nombre("a acute"), filtro, true, true, 0xE1, false);
        fila(nombre("blank"), filtro, true, true, ' ', false);
        // Only the flag under test is set here, and only the other one in the next row. A filter
        // that mixed up the two flags would fail both.
        fila(nombre("minus allowed"), filtro, true, false, '-', true);
        fila(nombre("minus not allowed"), filtro, false, true, '-', false);
        fila(nombre("comma allowed"), filtro, false, true, ',', true);
        fila(nombre("comma not allowed"), filtro, true, false, ',', false);
        fila(nombre("full stop even with decimals"), filtro, true, true, '.', false);
        // Of the control codes in the table only backspace passes. The shortcuts are refused as
        // codes, while pasting into a box is tested on its own in filtroEnCaja().
        fila(nombre("Enter"), filtro, true, true, 13, false);
        fila(nombre("Escape"), filtro, true, true, 27, false);
        fila(nombre("paste shortcut"), filtro, true, true, 22, false);
        fila(nombre("copy shortcut"), filtro, true, true, 3, false);
        fila(nombre("cut shortcut"), filtro, true, true, 24, false);
    }
}

void TestServicios::filtroCodigos()
{
    QFETCH(Filtro, filtro);
    QFETCH(bool, negativos);
    QFETCH(bool, decimales);
    QFETCH(int, codigo);
    QFETCH(int, resultado);

    // The result and the code handed in say the same.
    int tecla = codigo;
    // The filter reports twice: as its return value and by changing the variable handed in. Both
    // are compared, since a caller may rely on either.
    const int devuelto = filtro == Filtro::Numeros ? modFunciones::admitirNumeros(tecla, negativos, decimales)
                                                   : modFunciones::admitirLetrasNumeros(tecla, negativos, decimales);
    QCOMPARE(devuelto, resultado);
    QCOMPARE(tecla, resultado);
}

void TestServicios::filtroEnCaja_data()
{
    // The columns give the filter and its flags, the way of entry, the text and cursor beforehand,
    // what is entered and what the box must hold at the end.
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<bool>("negativos");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("antes");
    // -1 selects the whole text first.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("despues");

    const Filtro numeros = Filtro::Numeros;
    const Filtro letras = Filtro::LetrasNumeros;
    // Typing and pasting must give the same text, so the eight cases are run both ways with the
    // same expected result.
    for (const Via via : {Via::Tecleado, Via::Pegado}) {
        const char* como = via == Via::Tecleado ? "typed" : "pasted";
        const auto nombre = [como](const char* caso) {
            return QByteArray(caso) + ", " + como;
        };
        QTest::newRow(nombre("digits keep only digits").constData())
            << numeros << false << false << via << "" << 0 << "12a3.4 5"
            << "12345";
        QTest::newRow(nombre("amount box keeps the comma").constData())
            << numeros << false << true << via << "" << 0 << "1.234,5-"
            << "1234,5";
        QTest::newRow(nombre("signed box keeps the minus sign").constData())
            << numeros << true << false << via << "" << 0 << "-12,5"
            << "-125";
        // The filter judges single characters and not whether the result is a number, so doubled
        // commas and a minus sign in the middle stay.
        QTest::newRow(nombre("both flags keep minus and comma anywhere").constData())
            << numeros << true << true << via << "" << 0 << "1-2,,3"
            << "1-2,,3";
        QTest::newRow(nombre("code box keeps plain letters").constData())
            << letras << false << false << via << "" << 0 << "Ab1ñÑ áZ"
            << "Ab1Z";
        // With the cursor after "12", the kept characters "34" go between "12" and "89".
        QTest::newRow(nombre("into the middle of the text").constData())
            << numeros << false << false << via << "1289" << 2 << "x3y4z"
            << "123489";
        // The selection is replaced as with unfiltered input, and only the 7 of "a7b" is kept.
        QTest::newRow(nombre("over the whole text").constData())
            << numeros << false << false << via << "99" << -1 << "a7b"
            << "7";
        // The full stop was set by the program, so it stays although the filter refuses it from
        // the user. Cursor 8 is the end of the text, where the 7 is added and the x is dropped.
        QTest::newRow(nombre("beside text the program set").constData())
            << numeros << false << true << via << "1.234,56" << 8 << "7x"
            << "1.234,567";
    }
    QTest::newRow("Shift+Insert pastes filtered")
        << numeros << false << false << Via::MayusculasInsertar << "1" << 1 << "4b5"
        << "145";
    QTest::newRow("dropped text is filtered") << numeros << false << false << Via::Soltado << "12" << 2 << "a4b5"
                                              << "1245";
    // An implementation that rebuilt the text from the empty remainder would lose the "12".
    QTest::newRow("pasted text with nothing to keep leaves the box as it was")
        << numeros << false << false << Via::Pegado << "12" << 1 << "abc"
        << "12";
}

// Attaches a filter to a real box, loads a text as the program would, then enters the row's input
// and compares the whole text.
void TestServicios::filtroEnCaja()
{
    QFETCH(Filtro, filtro);
    QFETCH(bool, negativos);
    QFETCH(bool, decimales);
    QFETCH(Via, via);
    QFETCH(QString, antes);
    QFETCH(int, cursor);
    QFETCH(QString, entrada);
    QFETCH(QString, despues);

    QLineEdit* caja = cajaVisible();
    QVERIFY(caja);
    // Attached before the text is set; otherwise the check that loaded text stays untouched would
    // prove nothing.
    if (filtro == Filtro::Numeros)
        modFunciones::admitirNumeros(caja, negativos, decimales);
    else
        modFunciones::admitirLetrasNumeros(caja, negativos, decimales);
    // Text the program loads is not the user's typing: it stays as it is.
    caja->setText(antes);
    QCOMPARE(caja->text(), antes);
    caja->setFocus();
    if (cursor < 0)
        caja->selectAll();
    else
        caja->setCursorPosition(cursor);

    introducir(caja, via, entrada);
    QCOMPARE(caja->text(), despues);
}

// NIF and CIF.

void TestServicios::letraNIF_data()
{
    // The letter depends on the remainder of dividing by 23: 0 and 23 both leave 0 and give T, and
    // 12345678 leaves 14 and gives Z.
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("letra");

    QTest::newRow("0") << 0 << "T";
    QTest::newRow("23") << 23 << "T";
    QTest::newRow("1") << 1 << "R";
    QTest::newRow("22, the last letter of the table") << 22 << "E";
    QTest::newRow("12345678") << 12345678 << "Z";
    QTest::newRow("99999999") << 99999999 << "R";
    // The largest value of the 32-bit parameter leaves 5. The row shows that the calculation does
    // not overflow at the end of the range.
    QTest::newRow("largest number") << qint32(2147483647) << "M";
    // The sign alone is no error: -23 leaves 0, which has a letter, whereas -1 does not.
    QTest::newRow("minus 23 leaves no remainder") << -23 << "T";
}

void TestServicios::letraNIF()
{
    QFETCH(qint32, numero);
    QFETCH(QString, letra);

    ScopedDialogs dialogos;
    QCOMPARE(modFunciones::calcularLetraNIF(numero), letra);
}

// In C++ -1 leaves the remainder -1, for which there is no letter. The function must then show and
// log the error and return an empty text.
void TestServicios::letraNIFDeNumeroNegativo()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: calcularLetraNIF"));
    QCOMPARE(modFunciones::calcularLetraNIF(-1), QString());
    QVERIFY(dialogos->verifyAllConsumed());
    // The line breaks in the searched texts close each entry, so "5" cannot match the beginning of
    // a longer number.
    const QString log = leerLog(*m_carpeta);
    QVERIFY(log.contains(QStringLiteral("Formulario: modFunciones\r\n")));
    QVERIFY(log.contains(QStringLiteral("Procedimiento: calcularLetraNIF\r\n")));
    QVERIFY(log.contains(QStringLiteral("Número: 5\r\n")));
}

void TestServicios::cif_data()
{
    QTest::addColumn<QString>("cif");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("mensaje");

    // Worked example for 1234567: the digits in even places give 2+4+6=12, and the doubled odd
    // ones, with their digits added, 2+6+1+5=14. The sum 26 needs 4 to reach the next ten, so the
    // control is 4 or the fourth letter, D.
    QTest::newRow("control digit") << "B12345674" << true << QString();
    QTest::newRow("control letter") << "B1234567D" << true << QString();
    QTest::newRow("hyphen separator dropped") << "B-12345674" << true << QString();
    // A sum of zero needs 0, not 10, and its letter is J.
    QTest::newRow("sum multiple of ten, letter J") << "A0000000J" << true << QString();
    QTest::newRow("sum multiple of ten, digit 0") << "A00000000" << true << QString();
    QTest::newRow("S with a digit") << "S12345674" << true << QString();
    // Of ten characters the second is dropped when it is not a digit, whatever it is: "BX12345674"
    // is read as B12345674. "B123456789" has a digit there, so nothing is dropped and its length
    // is wrong.
    QTest::newRow("second character a letter is dropped") << "BX12345674" << true << QString();
    QTest::newRow("blank separator dropped") << "B 12345674" << true << QString();
    QTest::newRow("small first letter") << "b12345674" << false << MensajePrimeraLetra;
    QTest::newRow("first letter I") << "I12345674" << false << MensajePrimeraLetra;
    // The control digit matches the seven digits before it, so the first character is the only
    // reason for the refusal.
    QTest::newRow("first character a digit") << "912345674" << false << MensajePrimeraLetra;
    QTest::newRow("wrong control digit") << "B12345678" << false << mensajeControl("8", "4", "D");
    QTest::newRow("small control letter") << "B1234567d" << false << mensajeControl("d", "4", "D");
    QTest::newRow("wrong control for a zero sum") << "A0000000A" << false << mensajeControl("A", "0", "J");
    QTest::newRow("eight characters") << "B1234567" << false << MensajeLongitud;
    QTest::newRow("ten characters without separator") << "B123456789" << false << MensajeLongitud;
    QTest::newRow("empty") << "" << false << MensajeLongitud;
    QTest::newRow("one character") << "B" << false << MensajeLongitud;
    // Both the length and the small b are wrong, and only the length is reported.
    QTest::newRow("length checked before the first letter") << "b1234567" << false << MensajeLongitud;
}

// An invalid code must give exactly one message and a valid one none. The result and the number of
// messages are checked before the content of the message.
void TestServicios::cif()
{
    QFETCH(QString, cif);
    QFETCH(bool, valido);
    QFETCH(QString, mensaje);

    ScopedDialogs dialogos;
    if (!valido)
        dialogos->expectMessage(Button::Ok);
    QCOMPARE(modFunciones::validarCIF(cif), valido);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), valido ? 0 : 1);
    // Nothing was shown for a valid code, and first() must not be called on an empty list.
    if (valido)
        return;
    const platform::ui::Message& mostrado = dialogos->shown().first();
    QCOMPARE(mostrado.text, mensaje);
    QCOMPARE(mostrado.title, QStringLiteral("Aviso"));
    QCOMPARE(mostrado.icon, platform::ui::Icon::Exclamation);
    QCOMPARE(mostrado.buttons, platform::ui::Buttons::Ok);
}

// Dates.

void TestServicios::fecha_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje"); // empty: valid

    const QString completar = QStringLiteral("Por favor, complete todos los datos de la fecha");
    const QString anio = QStringLiteral("El año ha de estar comprendido entre 1950 y 2100");
    const QString mes = QStringLiteral("El mes no es válido. Inserte un mes entre 1 y 12");
    // The message names the last day of the month in question, so the expected text also shows how
    // long the function takes that month to be.
    const auto dia = [](int ultimo) {
        return QStringLiteral("El día del mes no es válido. Inserte un día entre 1 y %1").arg(ultimo);
    };

    // 2000 can be divided by 400 and is a leap year; 2100 can be divided by 100 but not by 400, so
    // its February ends on the 28th.
    QTest::newRow("29 February of a leap century") << "29/02/2000" << QString();
    QTest::newRow("29 February 2100 is no leap day") << "29/02/2100" << dia(28);
    QTest::newRow("29 February of a leap year") << "29/02/2004" << QString();
    QTest::newRow("29 February of a common year") << "29/02/2003" << dia(28);
    QTest::newRow("31 April") << "31/04/2005" << dia(30);
    QTest::newRow("30 April") << "30/04/2005" << QString();
    QTest::newRow("31 December 2100") << "31/12/2100" << QString();
    QTest::newRow("32 January") << "32/01/2005" << dia(31);
    QTest::newRow("day 0") << "00/01/2005" << dia(31);
    QTest::newRow("month 13") << "01/13/2005" << mes;
    QTest::newRow("month 0") << "01/00/2005" << mes;
    QTest::newRow("1 January 1950") << "01/01/1950" << QString();
    QTest::newRow("year 1949") << "01/01/1949" << anio;
    QTest::newRow("year 2101") << "01/01/2101" << anio;
    // The date must have exactly ten characters. Short forms without leading zeros and a trailing
    // blank fail alike, before any part is read.
    QTest::newRow("eight characters") << "1/1/2005" << completar;
    QTest::newRow("eleven characters") << "01/01/2005 " << completar;
    QTest::newRow("empty") << "" << completar;
    // Day and year are both wrong here and only the year is reported. With the blank rows below
    // this fixes the order year, month, day.
    QTest::newRow("checks stop at the year") << "31/02/1900" << anio;
    // "1_" is read as 1, so the text counts as 1 January 2004.
    QTest::newRow("prompt characters read as the leading digit") << "1_/1_/2004" << QString();
    // A blank month is not a number from 1 to 12, and it is reported before the blank day.
    QTest::newRow("day and month still blank") << "__/__/2004" << mes;
    QTest::newRow("untouched box") << "__/__/____" << anio;
    // The parts are taken by position, so other characters in the third and sixth places do not
    // matter.
    QTest::newRow("separators are not examined") << "15.06-2005" << QString();
}

// The warning's text tells which check stopped the validation, so the comparison covers the order
// of the checks as well as the result.
void TestServicios::fecha()
{
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);

    ScopedDialogs dialogos;
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok);
    QCOMPARE(modFunciones::isFecha(fecha), mensaje.isEmpty());
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), mensaje.isEmpty() ? 0 : 1);
    if (mensaje.isEmpty())
        return;
    QCOMPARE(dialogos->shown().first().text, mensaje);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
}

void TestServicios::validarFechaEnCaja_data()
{
    // Only the digits are typed, as the box supplies the separators itself.
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QString>("mensaje");

    // An empty box counts as valid here, although isFecha() refuses the same blank prompt with the
    // message about the year.
    QTest::newRow("untouched box") << "" << true << QString();
    QTest::newRow("complete date") << "15062005" << true << QString();
    QTest::newRow("day missing from April")
        << "31042005" << false << "El día del mes no es válido. Inserte un día entre 1 y 30";
    // Fills day and month and leaves the year blank, so the year is what gets reported.
    QTest::newRow("half typed") << "1504" << false << "El año ha de estar comprendido entre 1950 y 2100";
}

void TestServicios::validarFechaEnCaja()
{
    QFETCH(QString, tecleado);
    QFETCH(bool, valida);
    QFETCH(QString, mensaje);

    m_ventana = std::make_unique<QWidget>();
    auto* caja = new platform::ui::MaskedDateEdit(m_ventana.get());
    // A second box to hold the focus, so that the check can be seen to bring it back to the date.
    auto* otra = new QLineEdit(m_ventana.get());
    auto* distribucion = new QVBoxLayout(m_ventana.get());
    distribucion->addWidget(caja);
    distribucion->addWidget(otra);
    m_ventana->show();
    m_ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
    caja->setFocus();
    // The mask fills from the cursor, so typing has to start at the first place.
    caja->setCursorPosition(0);
    QTest::keyClicks(caja, tecleado);
    // Taken before the focus moves, so the comparison below covers both leaving the box and
    // validating it.
    const QString mostrado = caja->maskedText();
    otra->setFocus();
    // The focus must have left the date before the check; otherwise finding it there afterwards
    // would prove nothing.
    QTRY_VERIFY(otra->hasFocus());

    ScopedDialogs dialogos;
    if (!valida)
        dialogos->expectMessage(Button::Ok, mensaje);
    QCOMPARE(modFunciones::validarFecha(caja), valida);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), valida ? 0 : 1);
    // The check changes only the selection and the focus.
    QCOMPARE(caja->maskedText(), mostrado);
    // After a valid date the focus stays where the user went.
    if (valida) {
        QVERIFY(otra->hasFocus());
        return;
    }
    QTRY_VERIFY(caja->hasFocus());
    // The whole text is selected, separators and prompts included, so that the next typing
    // replaces it.
    QCOMPARE(caja->selectionStart(), 0);
    QCOMPARE(caja->selectedText().size(), mostrado.size());
}

// Lookups.

void TestServicios::busquedaEnLista_data()
{
    // Positions count from 1 and -1 means not found.
    QTest::addColumn<QStringList>("claves"); // "-" is a row without a key
    QTest::addColumn<QString>("buscada");
    QTest::addColumn<int>("posicion");

    QTest::newRow("first row") << QStringList {"K12", "K7"} << "K12" << 1;
    QTest::newRow("last row") << QStringList {"K12", "K7", "K3"} << "K3" << 3;
    QTest::newRow("keys differing in case are equal") << QStringList {"K5", "K12"} << "k12" << 2;
    QTest::newRow("absent key") << QStringList {"K5", "K12"} << "K1" << -1;
    QTest::newRow("code is no prefix match") << QStringList {"K123"} << "K12" << -1;
    QTest::newRow("empty list") << QStringList {} << "K1" << -1;
    // Two rows share K9, and the first of them, at position 2, is the answer.
    QTest::newRow("shared key gives the first row") << QStringList {"K2", "K9", "K9"} << "K9" << 2;
    QTest::newRow("row without a key has the empty key") << QStringList {"K2", "-"} << "" << 2;
}

// Asks for the same key through the view, through the yes or no function and through the model
// directly; the three answers must agree.
void TestServicios::busquedaEnLista()
{
    QFETCH(QStringList, claves);
    QFETCH(QString, buscada);
    QFETCH(int, posicion);

    QStandardItemModel modelo(0, 2);
    for (const QString& clave : std::as_const(claves)) {
        auto* nombre = new QStandardItem(QStringLiteral("Nombre"));
        // The key is stored under its own role. The visible text is the same in every row, so a
        // search by text could not give the expected positions.
        if (clave != QLatin1String("-"))
            nombre->setData(clave, modFunciones::RolClave);
        // The model takes ownership of the items, so they are not deleted here.
        modelo.appendRow({nombre, new QStandardItem(QStringLiteral("otra columna"))});
    }
    QTreeView lista;
    lista.setModel(&modelo);

    QCOMPARE(modFunciones::getPosicionElementoEnLista(&lista, buscada), posicion);
    QCOMPARE(modFunciones::estaEnListview(&lista, buscada), posicion != -1);
    QCOMPARE(modFunciones::getPosicionElementoEnLista(&modelo, buscada), posicion);
}

void TestServicios::busquedaEnListaOrdenada()
{
    // A sorted list answers with the position it shows.
    QStandardItemModel modelo;
    // Added out of order on purpose: Zapata is the first row of the source and the third once
    // sorted.
    for (const char* nombre : {"Zapata", "Alonso", "Martín"}) {
        auto* fila = new QStandardItem(QString::fromUtf8(nombre));
        fila->setData(QStringLiteral("K") + QString::fromUtf8(nombre), modFunciones::RolClave);
        modelo.appendRow(fila);
    }
    QSortFilterProxyModel ordenada;
    ordenada.setSourceModel(&modelo);
    QTreeView lista;
    lista.setModel(&ordenada);
    // Sorts the proxy and leaves the source as it was, so the source position 1 and the shown
    // position 3 differ for Zapata.
    lista.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(modFunciones::getPosicionElementoEnLista(&lista, QStringLiteral("KZapata")), 3);
    // Ignoring case holds for sorted lists too: KALONSO finds KAlonso, which is now in the first
    // place.
    QCOMPARE(modFunciones::getPosicionElementoEnLista(&lista, QStringLiteral("KALONSO")), 1);
}

void TestServicios::busquedaEnCombo_data()
{
    // Unlike the list positions, combo indexes count from 0; -1 again means not found.
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("indice");

    QTest::newRow("first entry") << QStringList {"Obra nueva", "Reforma"} << "Obra nueva" << 0;
    QTest::newRow("small letters found by capitals") << QStringList {"obra", "reforma"} << "REFORMA" << 1;
    // Ignoring case must cover accented letters, which a comparison limited to plain letters would
    // miss.
    QTest::newRow("accented capitals") << QStringList {"Ampliación"} << "AMPLIACIÓN" << 0;
    // Blanks are not trimmed on either side, so neither entry equals the text.
    QTest::newRow("blanks around make a different text") << QStringList {" Reforma", "Reforma "} << "Reforma" << -1;
    QTest::newRow("absent text") << QStringList {"Obra"} << "Reforma" << -1;
    QTest::newRow("empty combo") << QStringList {} << "" << -1;
    // Both "B" and "b" match, and the lower index is returned.
    QTest::newRow("repeated entry gives the first") << QStringList {"A", "B", "b"} << "B" << 1;
}

// Searches the entries by their visible text and only reads the combo, so the current selection
// plays no part in the expected index.
void TestServicios::busquedaEnCombo()
{
    QFETCH(QStringList, entradas);
    QFETCH(QString, texto);
    QFETCH(int, indice);

    QComboBox combo;
    combo.addItems(entradas);
    QCOMPARE(modFunciones::getListIndex(&combo, texto), indice);
}
