# The .exe's identity: a version resource (product name, version, description, copyright) and
# the icon, compiled by windres from windows/werksverbundplan.rc.in.
# windows/make_icon.py made windows/werksverbundplan.ico; run it again after changing the drawing.
set(WVP_ICON ${PROJECT_SOURCE_DIR}/windows/werksverbundplan.ico)
configure_file(${PROJECT_SOURCE_DIR}/windows/werksverbundplan.rc.in
               ${PROJECT_BINARY_DIR}/werksverbundplan.rc @ONLY)
target_sources(werksverbundplan PRIVATE ${PROJECT_BINARY_DIR}/werksverbundplan.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/werksverbundplan.rc APPEND PROPERTY OBJECT_DEPENDS
             ${WVP_ICON})
