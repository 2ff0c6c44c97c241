#pragma once

#include "base/propietariosRegistros.h"
#include "base/receptorSeleccion.h"
#include "base/vinculos.h"
#include "projects/datosProyectos.h"

#include <QList>
#include <QWidget>

#include <optional>

class ModeloArquitectos;
class Sesion;
class QLineEdit;
class QToolButton;
class QTreeView;

// Tab "Arquitectos" of the project window: the project's architects with their participation
// shares, the practice's own company written in blue and the architects that belong to it ticked;
// below them the project's authors. The architects and authors come from the pick list; a share
// or the own-company mark is set in frmOpcionesArquitecto. The tab keeps its part of the project's
// record, bound to its boxes: the list's rows and the authors' codes, compared by the unsaved-changes
// check, and the authors' names, shown only.
class PestanaArquitectos : public QWidget
{
    Q_OBJECT

public:
    explicit PestanaArquitectos(QWidget* parent = nullptr);
    ~PestanaArquitectos() override;

    ModeloArquitectos& arquitectos() const { return *m_arquitectos; }
    // The codes of the project's authors, in the order they were chosen or stored.
    const QList<qint32>& autores() const { return m_autores; }
    QTreeView* lista() const { return lvw_Arquitectos; }
    // The tab's part of the project's record, shown and compared with the window's.
    Vinculos& vinculos() { return m_vinculos; }

    // A new project starts with the practice's company (blue) and its architects (ticked), the
    // participation shared among them.
    void mostrarConfigurados(const datosProyectos::ArquitectosConfigurados& configurados);
    // The project's architects and authors as stored. One the tab cannot load (gone, or no longer
    // an architect) is kept, shown by a marker, and written back as stored until the user removes
    // it; the lines naming those, for the window's one warning of its load, come back. The
    // authors' names show with the window's vinculos().mostrar().
    QStringList cargar(platform::db::Connection& conexion, qint32 proyecto);
    // The project window's session, which the tab asks the database through; set by the window's
    // load, before any of the tab's own questions.
    void establecerSesion(Sesion& sesion) { m_sesion = &sesion; }

    // The shares must make 100, in hundredths: false after the message.
    bool comprobarReparto();
    // The questions about missing shares and the practice's company: false when the user chose to
    // go back to the list, which then has the focus.
    bool confirmarArquitectos();
    // The architects and authors of the project being saved, and its own company.
    void escribir(datosProyectos::Proyecto& proyecto, datosProyectos::Enlaces& enlaces) const;
    // The architects, the own company and the authors with the names the tab shows, for the save to
    // check that each still exists.
    QList<RegistroCitado> citados() const;

    void lvw_Arquitectos_DblClick();

private:
    Sesion& sesion() const;
    void construir();
    void agregarArquitecto(const datosProyectos::Persona& arquitecto, const QString& numCol,
                           const datosProyectos::Participacion& porcentaje, bool esAutor, bool marcada, bool propia,
                           std::optional<datosProyectos::ArquitectoProyecto> guardado = std::nullopt);
    void img_BuscarArquitecto_Click();
    void img_BuscarAutores_Click();
    void img_BorrarArquitecto_Click();
    void img_BorrarAutores_Click();
    void img_Porcentajes_Click();
    void lvw_Arquitectos_ItemCheck(int fila);
    // An architect chosen joins the list (one already there is refused); the ticked authors
    // replace the present ones, and the author column follows them.
    seleccion::Respuesta arquitectoElegido(const seleccion::Persona& arquitecto);
    void autoresElegidos(const QList<seleccion::Persona>& autores);
    // Ticks, in the pick list of authors, the present authors or, without any yet, the architects.
    void seleccionarArquitectosAutores();
    // After the options of a row: offers to split the shares when a row other than the own
    // company has none.
    void ofrecerReparto();
    bool preguntar(const QString& texto, bool noPorDefecto = false);

    // Whether the user removed from the list an architect stored with the project whose record is
    // not there: the shares shown then miss its part.
    bool m_ausenteQuitado = false;
    Sesion* m_sesion = nullptr;
    ModeloArquitectos* m_arquitectos = nullptr;
    QList<qint32> m_autores;
    QString m_nombresAutores;
    QTreeView* lvw_Arquitectos = nullptr;
    QLineEdit* txt_AutorProyecto = nullptr;
    Vinculos m_vinculos;
};
