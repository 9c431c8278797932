# The release target of the Windows build: `cmake --build <folder> --target release` writes
#   glyphcast-<version>-win64.zip   both programs (stripped), README.txt and LICENSE.txt
#   glyphcast-<version>-win64.msi   a Windows Installer package of the same, made by wixl
# into the build folder.
find_program(WIXL_EXECUTABLE wixl)
set(release_name glyphcast-${PROJECT_VERSION}-win64)
set(release_dir ${CMAKE_BINARY_DIR}/release)
set(stage ${release_dir}/${release_name})
set(release_zip ${CMAKE_BINARY_DIR}/${release_name}.zip)
set(release_msi ${CMAKE_BINARY_DIR}/${release_name}.msi)
set(text_file ${PROJECT_SOURCE_DIR}/cmake/windows_text_file.cmake)
if(WIXL_EXECUTABLE)
  # wixl takes the files it packs by paths relative to where it runs.
  set(make_msi COMMAND ${CMAKE_COMMAND} -E chdir ${release_dir} ${WIXL_EXECUTABLE} -a x64
    -D Version=${PROJECT_VERSION} -D SourceDir=${release_name} -D IconFile=glyphcast.ico
    -D Homepage=${GLYPHCAST_HOMEPAGE} -o ${release_msi} ${PROJECT_SOURCE_DIR}/data/windows/glyphcast.wxs)
else()
  set(make_msi COMMAND ${CMAKE_COMMAND} -E echo "wixl (Debian package wixl) is missing: no .msi")
  set(make_msi ${make_msi} COMMAND ${CMAKE_COMMAND} -E false)
endif()
add_custom_target(release
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_dir} ${release_zip} ${release_msi}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_STRIP} -o ${stage}/glyphcast.exe $<TARGET_FILE:glyphcast>
  COMMAND ${CMAKE_STRIP} -o ${stage}/glyphcast-convert.exe $<TARGET_FILE:glyphcast-convert>
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/README.md -DOUT=${stage}/README.txt
    -P ${text_file}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${stage}/LICENSE.txt
    -P ${text_file}
  COMMAND ${CMAKE_COMMAND} -E chdir ${release_dir}
    ${CMAKE_COMMAND} -E tar cf ${release_zip} --format=zip ${release_name}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/windows/glyphcast.ico ${release_dir}
  ${make_msi}
  COMMAND ${CMAKE_COMMAND} -E echo "Written: ${release_zip} ${release_msi}"
  DEPENDS glyphcast glyphcast-convert
  VERBATIM)
