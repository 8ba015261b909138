select * from agr.Spray
where YearId = :YearId
and PaddockId = :PadId
and CropId = :CropId
and SpraySprayedDate is not NULL
order by SpraySprayedDate