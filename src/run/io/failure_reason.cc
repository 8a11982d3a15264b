/*
 * Maps an errno value, or the negative code for a file held by another run, to a short phrase that
 * a message can put after its colon.
 */
#include "run/io/failure_reason.h"

#include <cerrno>
#include <cstring>

#include "run/io/file_system.h"

namespace wvp {

std::string failureReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "keine Schreibberechtigung";
    case EROFS:
      return "Dateisystem schreibgeschuetzt";
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT; a used-up quota reads like a full disk.
    case EDQUOT:
#endif
      return "kein Platz auf dem Datentraeger";
    case EISDIR:
      return "ist ein Ordner";
    case ENOENT:
    case ENOTDIR:
      return "Ordner nicht vorhanden";
    case ENXIO:
      return "FIFO ohne Leser";
    case EFBIG:
      return "Groessengrenze fuer Dateien erreicht";
    case EPIPE:
      return "Leser der Ausgabe beendet";
    case EBADF:
      return "Ausgabe geschlossen";
    case EIO:
      return "Ein-/Ausgabefehler";
    // Can share the switch with the errno values because it is -1 and they are positive.
    case kHeldByAnotherRun:
      return "von einem anderen Lauf belegt";
    case ELOOP:
      return "zu viele symbolische Verknuepfungen";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    case ENAMETOOLONG:
      return "Name zu lang";
    default:
      return std::strerror(error);
  }
}

}  // namespace wvp
