SIMISA@@@@@@@@@@JINX0P0t______

Serial ( 1 )
TrackPDPs (
	TrackPDP ( -6120 14881 120.500 118.200 -610.000 1 0 )
	TrackPDP ( -6120 14881 430.750 118.200 -514.500 2 0 )
	TrackPDP ( -6120 14881 741.000 118.200 -419.000 2 0 )
	TrackPDP ( -6120 14881 1051.250 118.200 -323.500 1 0 )
)
TrackPath (
	TrPathName ( "les_ol_sosn" )
	TrPathFlags ( 00000000 )
	Name ( "Ольховая — Сосновка" )
	TrPathStart ( "Ольховая" )
	TrPathEnd ( "Сосновка" )
	TrPathNodes ( 4
		TrPathNode ( 00000000 1 4294967295 0 )
		TrPathNode ( 00000000 2 4294967295 1 )
		TrPathNode ( 00000000 3 4294967295 2 )
		TrPathNode ( 00000000 4294967295 4294967295 3 )
	)
)
