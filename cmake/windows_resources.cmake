# glyphcast_windows_resources(TARGET DESCRIPTION [COMMON_CONTROLS]): gives a Windows program its
# resources: a manifest (asInvoker, the supported systems, per-monitor DPI awareness and, for a
# window, common controls 6 for visual styles), the program icon and VERSIONINFO with the
# project's version.
function(glyphcast_windows_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "COMMON_CONTROLS" "" "")
  set(GLYPHCAST_EXE ${target})
  set(GLYPHCAST_DESCRIPTION ${description})
  set(GLYPHCAST_ICON ${PROJECT_SOURCE_DIR}/data/windows/glyphcast.ico)
  set(GLYPHCAST_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(GLYPHCAST_MANIFEST_DEPENDENCY "")
  if(arg_COMMON_CONTROLS)
    set(GLYPHCAST_MANIFEST_DEPENDENCY [=[  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>]=])
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/app.manifest.in ${GLYPHCAST_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/resources.rc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  # The icon and manifest are read by the resource compiler: a change to them rebuilds the .rc.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${GLYPHCAST_ICON};${GLYPHCAST_MANIFEST}")
endfunction()
