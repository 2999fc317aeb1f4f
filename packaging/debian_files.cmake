# Run by cpack while it lays out the .deb: the files only a Debian package
# carries, which an install under a prefix of one's own has no use for.
# file(INSTALL) puts DESTDIR (cpack's staging folder) in front by itself.
set(root "${CPACK_PACKAGING_INSTALL_PREFIX}")
set(permissions FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL ${CPACK_VANTORI_DEBIAN_DOCS} DESTINATION "${root}/share/doc/vantori" ${permissions})
file(INSTALL ${CPACK_VANTORI_LINTIAN_OVERRIDES} DESTINATION "${root}/share/lintian/overrides"
     RENAME vantori ${permissions})
