#pragma once

#include "tests/contracts/ayudasContratos.h"

#include <QObject>

#include <memory>

class QWidget;
class frmEditorRTF;

// The editor driven as its user drives it, over several files: opening, saving and the command line
// (tst_editor.cpp), finding and replacing, formatting, and documents from other programs and printing.
class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void abrirDesdeMenu();
    void rutaLineaComandos_data();
    void rutaLineaComandos();
    void lineaComandos();
    void guardarYLeer();
    void preguntaAlCerrar_data();
    void preguntaAlCerrar();
    void nuevoConCambios_data();
    void nuevoConCambios();
    void salirDelPrograma_data();
    void salirDelPrograma();
    void abrir();
    void plantillasIncluidas_data();
    void plantillasIncluidas();
    void guardarComo();
    void soltarFichero_data();
    void soltarFichero();
    void buscar_data();
    void buscar();
    void buscarTextoEditado();
    void palabraNuevaDesdeElCursor();
    void quitarVinetasDevuelveSangria();
    void familiasDeLetraUnaVez();
    void ficheroDeLineaComandosQueFalta();
    void documentoDeOtraCopia_data();
    void documentoDeOtraCopia();
    void otraCopiaSinProgramaQueLaReciba();
    void documentoQueNoSeAbre_data();
    void documentoQueNoSeAbre();
    void reemplazar_data();
    void reemplazar();
    void reemplazoTomaFormatoDelPrincipio();
    void teclaIntro();
    void cerrarEditorCierraDialogos();
    void indicadorLinea();
    void marcasDeFormato();
    void atajosEnDocumento();
    void cortarCopiarPegar();
    void combosSiguenSeleccion();
    void dialogoFuente();
    void colorDeFuente();
    void imprimir();
    void imprimirConLaPaginaDelDocumento();
    void documentoDeOficina_data();
    void documentoDeOficina();
    void listaQueEmpiezaEnOtroNumero();
    void imagenFlotanteEnSuSitio();
    void avisoAntesDeCambiarElArchivo_data();
    void avisoAntesDeCambiarElArchivo();
    void tablaEditableSeGuardaSinAviso();
    void buscarYReemplazarEnCeldas();
    void aperturaLargaSeCancela();

private:
    frmEditorRTF* abrirEditor();
    // Closes the open editor without its closing check.
    void descartarEditor();
    // Writes texto into the document as typed, leaving it changed.
    void escribir(frmEditorRTF* editor, const QString& texto);
    // Opens the find (or replace) dialog of the editor.
    QWidget* dialogoBusqueda(frmEditorRTF* editor, bool reemplazar);

    std::unique_ptr<testsupport::EntornoPrograma> m_entorno;
};
